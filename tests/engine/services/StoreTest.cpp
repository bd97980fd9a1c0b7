#include "engine/services/Store.h"

#include "engine/platform/Clock.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace engine
{
namespace
{

/// Writes down what the store tells it.
class Recorder : public StoreListener
{
public:
    void OnInitializeFailed(EStoreInitFailure a_reason) override { initFailure = a_reason; }
    EPurchaseProcessing ProcessPurchase(const Product& a_purchase) override
    {
        purchases.push_back(a_purchase);
        return answer;
    }
    void OnPurchaseFailed(const Product& a_product, EPurchaseFailure a_reason) override
    {
        failures.emplace_back(a_product.definition.id, a_reason);
    }
    void OnInitialized(StoreController& a_controller, StoreExtensions&) override { controller = &a_controller; }

    EPurchaseProcessing answer = EPurchaseProcessing::Complete;
    std::optional<EStoreInitFailure> initFailure;
    StoreController* controller = nullptr;
    std::vector<Product> purchases;
    std::vector<std::pair<std::string, EPurchaseFailure>> failures;
};

class StoreTest : public ::testing::Test
{
protected:
    void Frame()
    {
        m_clock.Advance(1.0 / 60);
        m_world.Update();
        m_world.LateUpdate();
        m_world.EndOfFrame();
    }

    static std::vector<ProductDefinition> Coins() { return {{"coins", EProductType::Consumable, {{"Shop", "c1"}}}}; }

    Clock m_clock{Clock::EMode::Stepped};
    World m_world;
    Recorder listener;
};

TEST_F(StoreTest, APurchaseIsFreeAnsweredOnALaterFrameAndCompletedByTheListener)
{
    LocalStore store;
    store.Initialize(Coins(), listener);
    EXPECT_EQ(listener.controller, nullptr) << "never within the call";
    Frame();
    ASSERT_EQ(listener.controller, &static_cast<StoreController&>(store));
    ASSERT_EQ(store.Products().size(), 1u);
    EXPECT_EQ(store.Products()[0].definition.storeIds.at("Shop"), "c1");

    listener.controller->InitiatePurchase("coins");
    EXPECT_TRUE(listener.purchases.empty());
    Frame();
    ASSERT_EQ(listener.purchases.size(), 1u);
    // A copy: the list grows with the next purchase.
    const Product bought = listener.purchases[0];
    ASSERT_TRUE(bought.hasReceipt);
    const nlohmann::json receipt = nlohmann::json::parse(bought.receipt);
    EXPECT_EQ(receipt["Store"], "Local");
    EXPECT_EQ(receipt["ProductID"], "coins");
    EXPECT_EQ(receipt["Price"], 0);
    EXPECT_EQ(receipt["TransactionID"], bought.transactionId);
    EXPECT_EQ(store.CompletedPurchases(), 1);
    EXPECT_EQ(store.PendingPurchase(), nullptr);

    listener.controller->InitiatePurchase("coins");
    Frame();
    ASSERT_EQ(listener.purchases.size(), 2u);
    EXPECT_NE(listener.purchases[1].transactionId, bought.transactionId) << "a consumable is bought again";
    EXPECT_TRUE(listener.failures.empty());
}

TEST_F(StoreTest, APurchaseLeftPendingBlocksTheNextUntilConfirmed)
{
    LocalStore store;
    store.Initialize(Coins(), listener);
    Frame();
    listener.answer = EPurchaseProcessing::Pending;
    store.InitiatePurchase("coins");
    Frame();
    ASSERT_NE(store.PendingPurchase(), nullptr);
    EXPECT_EQ(store.CompletedPurchases(), 0);

    store.InitiatePurchase("coins");
    Frame();
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].second, EPurchaseFailure::ExistingPurchasePending);

    store.ConfirmPendingPurchase(*store.PendingPurchase());
    EXPECT_EQ(store.PendingPurchase(), nullptr);
    EXPECT_EQ(store.CompletedPurchases(), 1);
}

TEST_F(StoreTest, FailuresAreAnsweredOnALaterFrame)
{
    struct Case
    {
        const char* name;
        LocalStoreOptions options;
        std::vector<ProductDefinition> products;
        const char* buy;
        std::optional<EStoreInitFailure> initFailure;
        std::optional<EPurchaseFailure> purchaseFailure;
    };
    const Case cases[] = {
        {"no shop", {.unavailable = true}, Coins(), nullptr, EStoreInitFailure::PurchasingUnavailable, {}},
        {"no products", {}, {}, nullptr, EStoreInitFailure::NoProductsAvailable, {}},
        {"unknown product", {}, Coins(), "gems", {}, EPurchaseFailure::ProductUnavailable},
        {"declined", {.declinePurchases = true}, Coins(), "coins", {}, EPurchaseFailure::PaymentDeclined},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        listener = Recorder{};
        LocalStore store(row.options);
        store.Initialize(row.products, listener);
        Frame();
        EXPECT_EQ(listener.initFailure, row.initFailure);
        EXPECT_EQ(listener.controller != nullptr, !row.initFailure);
        if (row.buy)
        {
            store.InitiatePurchase(row.buy);
            EXPECT_TRUE(listener.failures.empty());
            Frame();
            ASSERT_EQ(listener.failures.size(), 1u);
            EXPECT_EQ(listener.failures[0].first, row.buy);
            EXPECT_EQ(listener.failures[0].second, *row.purchaseFailure);
            EXPECT_TRUE(listener.purchases.empty());
            EXPECT_EQ(store.PendingPurchase(), nullptr);
        }
    }
}

TEST_F(StoreTest, AStoreGoneBeforeItsAnswerTellsNothing)
{
    {
        LocalStore store;
        store.Initialize(Coins(), listener);
    }
    Frame();
    EXPECT_EQ(listener.controller, nullptr);
    EXPECT_FALSE(listener.initFailure);
}

} // namespace
} // namespace engine
