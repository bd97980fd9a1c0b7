#include "engine/services/Store.h"

#include "engine/scene/Routine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace engine
{

struct LocalStore::Shared
{
    bool alive = true;
};

namespace
{

// Runs a_answer on the next frame, unless the store has gone by then.
template <class SharedState>
void OnNextFrame(std::shared_ptr<SharedState> a_shared, std::function<void()> a_answer)
{
    [](std::shared_ptr<SharedState> a_state, std::function<void()> a_call) -> Routine
    {
        co_await NextFrame();
        if (a_state->alive)
            a_call();
    }(std::move(a_shared), std::move(a_answer));
}

} // namespace

LocalStore::LocalStore(LocalStoreOptions a_options) : m_options(a_options), m_shared(std::make_shared<Shared>()) {}

LocalStore::~LocalStore()
{
    m_shared->alive = false;
}

void LocalStore::Initialize(std::vector<ProductDefinition> a_products, StoreListener& a_listener)
{
    if (m_listener)
        throw std::logic_error("The store is set up once");
    m_listener = &a_listener;
    m_initializing = true;
    OnNextFrame(m_shared,
                [this, products = std::move(a_products)]
                {
                    m_initializing = false;
                    if (m_options.unavailable)
                    {
                        m_listener->OnInitializeFailed(EStoreInitFailure::PurchasingUnavailable);
                        return;
                    }
                    if (products.empty())
                    {
                        m_listener->OnInitializeFailed(EStoreInitFailure::NoProductsAvailable);
                        return;
                    }
                    for (const ProductDefinition& definition : products)
                        m_products.push_back(Product{definition, false, {}, {}});
                    m_listener->OnInitialized(*this, *this);
                });
}

void LocalStore::InitiatePurchase(std::string_view a_productId)
{
    if (!m_listener)
        throw std::logic_error("The store is not set up");
    const std::string id(a_productId);
    const auto fail = [this, id](EPurchaseFailure a_reason)
    {
        OnNextFrame(m_shared,
                    [this, id, a_reason]
                    {
                        Product product;
                        product.definition.id = id;
                        m_listener->OnPurchaseFailed(product, a_reason);
                    });
    };
    if (m_initializing || m_products.empty())
        return fail(EPurchaseFailure::PurchasingUnavailable);
    if (!m_busyWith.empty())
        return fail(EPurchaseFailure::ExistingPurchasePending);
    const bool known = std::any_of(m_products.begin(), m_products.end(),
                                   [&](const Product& a_product) { return a_product.definition.id == id; });
    if (!known)
        return fail(EPurchaseFailure::ProductUnavailable);

    m_busyWith = id;
    OnNextFrame(m_shared, [this, id] { Answer(id); });
}

void LocalStore::Answer(std::string a_productId)
{
    const auto product = std::find_if(m_products.begin(), m_products.end(),
                                      [&](const Product& a_product) { return a_product.definition.id == a_productId; });
    if (m_options.declinePurchases)
    {
        m_busyWith.clear();
        m_listener->OnPurchaseFailed(*product, EPurchaseFailure::PaymentDeclined);
        return;
    }
    product->transactionId = "local-" + std::to_string(m_nextTransaction++);
    product->hasReceipt = true;
    product->receipt = nlohmann::json{
        {"Store", STORE_NAME},
        {"TransactionID", product->transactionId},
        {"ProductID", product->definition.id},
        {"Price", 0}}.dump();
    // A copy: the listener may start another purchase, which changes the list's record.
    const Product purchase = *product;
    m_pending = true;
    if (m_listener->ProcessPurchase(purchase) == EPurchaseProcessing::Complete && m_pending &&
        m_busyWith == purchase.definition.id)
        ConfirmPendingPurchase(purchase);
}

void LocalStore::ConfirmPendingPurchase(const Product& a_product)
{
    if (!m_pending || a_product.definition.id != m_busyWith)
        return;
    m_pending = false;
    m_busyWith.clear();
    ++m_completed;
}

const Product* LocalStore::PendingPurchase() const
{
    if (!m_pending)
        return nullptr;
    const auto product = std::find_if(m_products.begin(), m_products.end(),
                                      [&](const Product& a_product) { return a_product.definition.id == m_busyWith; });
    return product == m_products.end() ? nullptr : &*product;
}

} // namespace engine
