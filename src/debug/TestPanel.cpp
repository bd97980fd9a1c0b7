/*
 * Exposes the buy button's handler to content by name and passes the clicked product id to the
 * purchase manager, doing nothing when Core holds none.
 */
#include "debug/TestPanel.h"

#include "core/Core.h"
#include "debug/IAPManager.h"
#include "engine/scene/Class.h"

namespace morvale
{

void TestPanel::Describe(engine::Class<TestPanel>& a_class)
{
    a_class.Operation("OnBuyButtonClicked", &TestPanel::OnBuyButtonClicked);
}

void TestPanel::OnBuyButtonClicked(const std::string& a_productId)
{
    if (IAPManager* purchases = Core::Instance().iapManager.get())
        purchases->PurchaseProduct(a_productId);
}

} // namespace morvale
