/*
 * Checks how IAPManager sets itself up, buys and reports failures, with engine::LocalStore as the
 * store behind it. Requests are made by plain calls, and their outcome is checked after one or
 * more frames have run. The result is then read from two sides: the manager's own state, receipt
 * and callback, and the store's counts, reached through Local. The store's options pick the path
 * under test: a working store, one that is unavailable, or one that declines purchases.
 */
#include "debug/IAPManager.h"

#include "engine/platform/Clock.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace morvale::testing
{
namespace
{

using EState = IAPManager::EInitialisationState;

class IAPManagerTest : public ::testing::Test
{
protected:
    void Frame()
    {
        // The clock moves first, so the three phases after it run at the new time.
        m_clock.Advance(1.0 / 60);
        m_world.Update();
        m_world.LateUpdate();
        m_world.EndOfFrame();
    }

    static const engine::LocalStore& Local(const IAPManager& a_manager)
    {
        // The reference form of dynamic_cast throws std::bad_cast if the manager holds another
        // kind of store.
        return dynamic_cast<const engine::LocalStore&>(a_manager.GetStore());
    }

    engine::Clock m_clock{engine::Clock::EMode::Stepped};
    engine::World m_world;
};

TEST_F(IAPManagerTest, DeclaresTheTestProductAndBuysItOnlyOnceSetUp)
{
    IAPManager manager;
    int failures = 0;
    manager.OnPurchaseFailedAction = [&](const engine::Product&, engine::EPurchaseFailure) { ++failures; };
    EXPECT_EQ(manager.isInitialized, EState::pending);
    manager.PurchaseProduct(IAPManager::TEST_PRODUCT_ID);
    Frame();
    Frame();
    EXPECT_EQ(manager.isInitialized, EState::success);
    EXPECT_EQ(Local(manager).CompletedPurchases(), 0) << "asked while pending: nothing";
    EXPECT_EQ(failures, 0) << "not even asked of the store";
    EXPECT_TRUE(manager.LastReceipt().empty());

    ASSERT_EQ(Local(manager).Products().size(), 1u);
    const engine::ProductDefinition& product = Local(manager).Products()[0].definition;
    EXPECT_EQ(product.id, "100_dev_coins");
    EXPECT_EQ(product.type, engine::EProductType::Consumable);
    EXPECT_EQ(product.storeIds.at(IAPManager::ANDROID_STORE), "100_dev_coins");

    // The same call as before, now after success. The count of 1 below also shows that the request
    // made while pending was dropped: had it been queued, the count would be 2.
    manager.PurchaseProduct(IAPManager::TEST_PRODUCT_ID);
    Frame();
    EXPECT_EQ(Local(manager).CompletedPurchases(), 1) << "confirmed at once";
    EXPECT_EQ(Local(manager).PendingPurchase(), nullptr);
    EXPECT_NE(manager.LastReceipt().find("100_dev_coins"), std::string::npos);
}

TEST_F(IAPManagerTest, AFailedSetUpStaysFailedAndBuysNothing)
{
    IAPManager manager(std::make_unique<engine::LocalStore>(engine::LocalStoreOptions{.unavailable = true}));
    Frame();
    EXPECT_EQ(manager.isInitialized, EState::failure);
    EXPECT_EQ(manager.controller, nullptr);
    manager.PurchaseProduct(IAPManager::TEST_PRODUCT_ID);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(manager.isInitialized, EState::failure) << "no retry";
    EXPECT_EQ(Local(manager).CompletedPurchases(), 0);
}

TEST_F(IAPManagerTest, AFailedPurchaseGoesOnlyToTheCallbackWhenSet)
{
    IAPManager manager(std::make_unique<engine::LocalStore>(engine::LocalStoreOptions{.declinePurchases = true}));
    Frame();
    manager.PurchaseProduct(IAPManager::TEST_PRODUCT_ID);
    Frame();
    EXPECT_TRUE(manager.LastReceipt().empty()) << "without a callback, nothing";

    std::vector<std::pair<std::string, engine::EPurchaseFailure>> told;
    manager.OnPurchaseFailedAction = [&](const engine::Product& a_product, engine::EPurchaseFailure a_reason)
    { told.emplace_back(a_product.definition.id, a_reason); };
    manager.PurchaseProduct(IAPManager::TEST_PRODUCT_ID);
    // Asked before a frame has answered the first request, so the pending purchase is the reason
    // reported, not the unknown id.
    manager.PurchaseProduct("unknown");
    Frame();
    // Answered in the order asked.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], std::make_pair(std::string("100_dev_coins"), engine::EPurchaseFailure::PaymentDeclined));
    EXPECT_EQ(told[1], std::make_pair(std::string("unknown"), engine::EPurchaseFailure::ExistingPurchasePending));
}

} // namespace
} // namespace morvale::testing
