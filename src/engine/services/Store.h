#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class EProductType
{
    /// Bought again and again; each purchase is used up once confirmed.
    Consumable,
    NonConsumable,
    Subscription,
};

/// A product the game sells, by its own id and, where a shop names it otherwise, by that shop's id.
struct ProductDefinition
{
    std::string id;
    EProductType type = EProductType::Consumable;
    /// Shop name -> the product's id in that shop.
    std::map<std::string, std::string> storeIds;
};

/// A product as the store knows it, and the proof of its last purchase.
struct Product
{
    ProductDefinition definition;
    bool hasReceipt = false;
    /// The store's proof of purchase: JSON text.
    std::string receipt;
    std::string transactionId;
};

enum class EStoreInitFailure
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};

enum class EPurchaseFailure
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

/// What the listener says of a purchase it was given.
enum class EPurchaseProcessing
{
    /// Done: the store forgets it.
    Complete,
    /// The store keeps it until it is confirmed.
    Pending,
};

/// Starts purchases once the store is set up. Handed to the listener with the set-up's success.
class StoreController
{
public:
    virtual ~StoreController() = default;

    virtual const std::vector<Product>& Products() const = 0;
    /// Starts buying the product of that id; the answer goes to the listener on a later frame.
    virtual void InitiatePurchase(std::string_view a_productId) = 0;
    /// Ends a purchase the listener left pending.
    virtual void ConfirmPendingPurchase(const Product& a_product) = 0;
};

/// Extra operations a particular shop offers; the local store has none.
class StoreExtensions
{
public:
    virtual ~StoreExtensions() = default;
};

/// Told of the store's set-up and of each purchase.
class StoreListener
{
public:
    virtual ~StoreListener() = default;

    virtual void OnInitializeFailed(EStoreInitFailure a_reason) = 0;
    virtual EPurchaseProcessing ProcessPurchase(const Product& a_purchase) = 0;
    virtual void OnPurchaseFailed(const Product& a_product, EPurchaseFailure a_reason) = 0;
    virtual void OnInitialized(StoreController& a_controller, StoreExtensions& a_extensions) = 0;
};

/// The platform's in-app purchase service. Answers come on a later frame than the call that asked, from the engine's
/// routines, and never after the store is gone; the listener must outlive the store.
class Store
{
public:
    virtual ~Store() = default;

    /// Sets the store up for these products, once.
    virtual void Initialize(std::vector<ProductDefinition> a_products, StoreListener& a_listener) = 0;
};

/// How the desktop's stand-in for a shop behaves.
struct LocalStoreOptions
{
    /// The set-up fails, as on a device without purchases.
    bool unavailable = false;
    /// Every purchase is declined.
    bool declinePurchases = false;
};

/// The shop on a desktop, where no real one exists: every purchase succeeds at no charge, with a local receipt. It
/// refuses a product it was not set up with, a second purchase while one is pending, and a set-up without products.
class LocalStore : public Store, public StoreController, public StoreExtensions
{
public:
    /// The shop name in receipts.
    static constexpr std::string_view STORE_NAME = "Local";

    explicit LocalStore(LocalStoreOptions a_options = {});
    ~LocalStore() override;

    void Initialize(std::vector<ProductDefinition> a_products, StoreListener& a_listener) override;

    const std::vector<Product>& Products() const override { return m_products; }
    void InitiatePurchase(std::string_view a_productId) override;
    void ConfirmPendingPurchase(const Product& a_product) override;

    /// The purchase the listener left pending, if any.
    const Product* PendingPurchase() const;
    /// Purchases completed since the store was made.
    int CompletedPurchases() const { return m_completed; }

private:
    struct Shared;

    void Answer(std::string a_productId);

    LocalStoreOptions m_options;
    StoreListener* m_listener = nullptr;
    std::vector<Product> m_products;
    /// Product id of the purchase in progress or pending, empty when none.
    std::string m_busyWith;
    bool m_pending = false;
    bool m_initializing = false;
    uint64_t m_nextTransaction = 1;
    int m_completed = 0;
    std::shared_ptr<Shared> m_shared;
};

} // namespace engine
