/*
 * Seals and opens datagrams with libsodium and hands out the sequence numbers that keep nonces
 * unique. SealCounters maps a key to its shared SealCounter, and a DatagramSeal draws one number
 * from it for each block it seals. Seal writes that number in front of the ciphertext, and Open
 * rebuilds the nonce from the same bytes. Sealing stays off until Activate is called or Open meets
 * a block long enough to be sealed.
 */
#include "net/native/DatagramSeal.h"

#include "net/native/Enetx.h"

#include <sodium.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace morvale
{

// The header states these sizes without including libsodium. The cipher takes bare pointers, so a
// mismatch would read or write past the arrays; here it stops the build instead.
static_assert(SEAL_KEY_SIZE == crypto_aead_chacha20poly1305_ietf_KEYBYTES);
static_assert(SEAL_NONCE_SIZE == crypto_aead_chacha20poly1305_ietf_NPUBBYTES);
static_assert(SEAL_TAG_SIZE == crypto_aead_chacha20poly1305_ietf_ABYTES);

namespace
{

// Idempotent and thread-safe: 0 the first time, 1 afterwards, -1 when the library cannot work.
void StartSodium()
{
    if (sodium_init() < 0)
    {
        throw std::runtime_error("libsodium cannot start");
    }
}

} // namespace

std::optional<uint64_t> SealCounter::Take()
{
    uint64_t number = m_next.load();
    // A failed exchange reloads number, so the limit is tested again on each round. If two threads
    // both read 7, one stores 8 and returns 7; the other then sees 8, stores 9 and returns 8. A
    // plain atomic increment would wrap past the limit.
    do
    {
        if (number == std::numeric_limits<uint64_t>::max())
        {
            return std::nullopt;
        }
    } while (!m_next.compare_exchange_weak(number, number + 1));
    return number;
}

// Hashing a key needs libsodium started, and a registry may exist before any DatagramSeal does, so
// both constructors start it.
SealCounters::SealCounters()
{
    StartSodium();
}

std::shared_ptr<SealCounter> SealCounters::For(const SealKey& a_key)
{
    std::array<uint8_t, 32> hash{};
    crypto_generichash(hash.data(), hash.size(), a_key.data(), a_key.size(), nullptr, 0);
    std::lock_guard lock(m_mutex);
    // A new key gets an empty pointer from operator[], filled just below. The reference into the
    // map is used only under the lock, and the caller receives its own shared copy.
    std::shared_ptr<SealCounter>& counter = m_byKeyHash[hash];
    if (counter == nullptr)
    {
        counter = std::make_shared<SealCounter>();
    }
    return counter;
}

size_t SealCounters::Count() const
{
    std::lock_guard lock(m_mutex);
    return m_byKeyHash.size();
}

// a_counter must not be null and must be the counter of a_sealKey, not of a_openKey, because it
// numbers what this side sends.
DatagramSeal::DatagramSeal(const SealKey& a_sealKey, const SealKey& a_openKey, std::shared_ptr<SealCounter> a_counter)
    : m_sealKey(a_sealKey), m_openKey(a_openKey), m_counter(std::move(a_counter))
{
    StartSodium();
}

std::array<uint8_t, SEAL_NONCE_SIZE> DatagramSeal::Nonce(const uint8_t* a_sequenceField)
{
    std::array<uint8_t, SEAL_NONCE_SIZE> nonce{};
    // The field fills bytes 4 to 11 of the 12. It is copied without conversion, so both ends get
    // the same nonce whatever their byte order.
    std::memcpy(nonce.data() + SEAL_NONCE_SIZE - SEAL_SEQUENCE_SIZE, a_sequenceField, SEAL_SEQUENCE_SIZE);
    return nonce;
}

SealOutcome DatagramSeal::Seal(const void* a_buffers, size_t a_bufferCount, size_t a_inLimit, uint8_t* a_out,
                               size_t a_outLimit)
{
    if (!Active())
    {
        return {};
    }
    // Checked before a number is taken, so a buffer that is too small uses none up. 100 bytes of
    // commands need 124 bytes of room.
    if (a_outLimit < a_inLimit + SEAL_OVERHEAD)
    {
        return {0, ESealFault::NoRoom};
    }
    const std::optional<uint64_t> number = m_counter->Take();
    if (!number)
    {
        return {0, ESealFault::Exhausted};
    }
    for (size_t i = 0; i < SEAL_SEQUENCE_SIZE; ++i)
    {
        // Most significant byte first: the shift runs from 56 down to 0, so number 258 ends in the
        // bytes 1 and 2.
        a_out[i] = static_cast<uint8_t>(*number >> (8 * (SEAL_SEQUENCE_SIZE - 1 - i)));
    }

    // The commands are gathered behind the sequence number and sealed where they lie; the tag lands right after them.
    uint8_t* message = a_out + SEAL_SEQUENCE_SIZE;
    size_t gathered = 0;
    for (size_t i = 0; i < a_bufferCount; ++i)
    {
        const size_t length = enetx_buffers_get_data_length(a_buffers, i);
        // Room was checked for a_inLimit bytes only, so buffers that add up to more must stop here
        // before the copy overruns a_out.
        if (gathered + length > a_inLimit)
        {
            return {0, ESealFault::NoRoom};
        }
        std::memcpy(message + gathered, enetx_buffers_get_data(a_buffers, i), length);
        gathered += length;
    }
    const std::array<uint8_t, SEAL_NONCE_SIZE> nonce = Nonce(a_out);
    unsigned long long cipherLength = 0;
    // Input and output are the same memory, which libsodium allows for this call.
    const int result = crypto_aead_chacha20poly1305_ietf_encrypt(message, &cipherLength, message, gathered, nullptr, 0,
                                                                 nullptr, nonce.data(), m_sealKey.data());
    if (result != 0 || cipherLength != gathered + SEAL_TAG_SIZE)
    {
        return {0, ESealFault::CipherFailure};
    }
    return {gathered + SEAL_OVERHEAD, ESealFault::None};
}

SealOutcome DatagramSeal::Open(_ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit, uint8_t* a_out,
                               size_t a_outLimit)
{
    // A block of exactly 24 bytes passes and opens to zero bytes. A shorter one returns before the
    // switch below, so it cannot turn sealing on.
    if (a_inLimit < SEAL_OVERHEAD)
    {
        return {0, ESealFault::TooShort};
    }
    m_active = true;
    if (a_peer != nullptr)
    {
        enetx_peer_set_sealed(a_peer, true);
    }
    const size_t openLength = a_inLimit - SEAL_OVERHEAD;
    // The cipher call is not told how large a_out is, so this test is what bounds its write.
    if (openLength > a_outLimit)
    {
        return {0, ESealFault::NoRoom};
    }
    const std::array<uint8_t, SEAL_NONCE_SIZE> nonce = Nonce(a_in);
    unsigned long long produced = 0;
    // The input starts after the sequence number and includes the tag: of a 124-byte block, 116
    // bytes go in and 100 come out.
    const int result = crypto_aead_chacha20poly1305_ietf_decrypt(a_out, &produced, nullptr, a_in + SEAL_SEQUENCE_SIZE,
                                                                 a_inLimit - SEAL_SEQUENCE_SIZE, nullptr, 0,
                                                                 nonce.data(), m_openKey.data());
    if (result != 0)
    {
        return {0, ESealFault::TagMismatch};
    }
    if (produced != openLength)
    {
        return {0, ESealFault::CipherFailure};
    }
    return {openLength, ESealFault::None};
}

} // namespace morvale
