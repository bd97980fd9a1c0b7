#pragma once

#include "core/ui/UIPanel.h"

#include <string>

namespace morvale
{

/// The test tools' panel of the test mode: its buy button purchases the test product, which grants nothing.
class TestPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "TestPanel";

    /// Bound to the buy button, with the product id as its argument.
    void OnBuyButtonClicked(const std::string& a_productId);

    static void Describe(engine::Class<TestPanel>& a_class);
};

} // namespace morvale
