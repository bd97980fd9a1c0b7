/*
 * Runs the purchase flow of a test product against a store. The constructor starts the set-up, the
 * store answers through the listener methods, and PurchaseProduct passes a request on only once
 * the success answer has set both the state and the controller.
 */
#include "debug/IAPManager.h"

#include "core/log/Logger.h"

namespace morvale
{

// A null a_store is replaced by a local one, so m_store is never null and GetStore can dereference
// it untested.
IAPManager::IAPManager(std::unique_ptr<engine::Store> a_store)
    : m_store(a_store ? std::move(a_store) : std::make_unique<engine::LocalStore>())
{
    isInitialized = EInitialisationState::None;
    engine::ProductDefinition product;
    product.id = TEST_PRODUCT_ID;
    product.type = engine::EProductType::Consumable;
    product.storeIds = {{ANDROID_STORE, TEST_PRODUCT_ID}};
    m_store->Initialize({product}, *this);
    isInitialized = EInitialisationState::pending;
}

IAPManager::~IAPManager() = default;

void IAPManager::OnInitialized(engine::StoreController& a_controller, engine::StoreExtensions& a_extensions)
{
    // Kept as addresses, not copies.
    controller = &a_controller;
    extensions = &a_extensions;
    Logger::Log("In App Purchase Initialisation Success", "IAP", "008000ff");
    isInitialized = EInitialisationState::success;
}

void IAPManager::OnInitializeFailed(engine::EStoreInitFailure)
{
    Logger::LogWarning("In App Purchase Initialisation Failed", "IAP", "ff7500ff");
    isInitialized = EInitialisationState::failure;
}

void IAPManager::PurchaseProduct(const std::string& a_productId)
{
    // A request made too early, or after a failed set-up, is dropped without a log line or a call
    // of OnPurchaseFailedAction.
    if (isInitialized != EInitialisationState::success || !controller)
        return;
    controller->InitiatePurchase(a_productId);
}

engine::EPurchaseProcessing IAPManager::ProcessPurchase(const engine::Product& a_purchase)
{
    // A purchase without a receipt leaves the previous one in m_lastReceipt and is still
    // completed.
    if (a_purchase.hasReceipt)
    {
        m_lastReceipt = a_purchase.receipt;
        Logger::Log("ProcessPurchase receipt:\n" + a_purchase.receipt, "IAP", "008000ff");
    }
    // Consumed at once; the test product grants nothing.
    return engine::EPurchaseProcessing::Complete;
}

void IAPManager::OnPurchaseFailed(const engine::Product& a_product, engine::EPurchaseFailure a_reason)
{
    if (OnPurchaseFailedAction)
        OnPurchaseFailedAction(a_product, a_reason);
}

} // namespace morvale
