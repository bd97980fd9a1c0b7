#pragma once

#include "engine/services/Store.h"

#include <functional>
#include <memory>
#include <string>

namespace morvale
{

/// The in-app purchase of one consumable test product. A purchase is confirmed to the store at once and grants
/// nothing: no currency, item or feature of the game depends on it.
class IAPManager : public engine::StoreListener
{
public:
    enum class EInitialisationState
    {
        None = 0,
        pending = 1,
        success = 2,
        failure = 3,
    };

    static constexpr const char* TEST_PRODUCT_ID = "100_dev_coins";
    static constexpr const char* ANDROID_STORE = "GooglePlay";

    /// Sets the store up with the test product; without a store, the desktop's local one.
    explicit IAPManager(std::unique_ptr<engine::Store> a_store = nullptr);
    ~IAPManager() override;
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    EInitialisationState isInitialized = EInitialisationState::None;
    /// Told of failed purchases, when set.
    std::function<void(const engine::Product&, engine::EPurchaseFailure)> OnPurchaseFailedAction;
    /// Given by the store when its set-up succeeds.
    engine::StoreController* controller = nullptr;
    engine::StoreExtensions* extensions = nullptr;

    void OnInitializeFailed(engine::EStoreInitFailure a_reason) override;
    engine::EPurchaseProcessing ProcessPurchase(const engine::Product& a_purchase) override;
    void OnPurchaseFailed(const engine::Product& a_product, engine::EPurchaseFailure a_reason) override;
    void OnInitialized(engine::StoreController& a_controller, engine::StoreExtensions& a_extensions) override;

    /// Starts buying the product, once the store is set up; otherwise nothing.
    void PurchaseProduct(const std::string& a_productId);

    const engine::Store& GetStore() const { return *m_store; }
    /// The receipt of the last purchase processed, empty before any.
    const std::string& LastReceipt() const { return m_lastReceipt; }

private:
    // Declared last, so that it goes first: its answers reach this object.
    std::string m_lastReceipt;
    std::unique_ptr<engine::Store> m_store;
};

} // namespace morvale
