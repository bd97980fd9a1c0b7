#pragma once

// The per-datagram seal of a server connection: ChaCha20-Poly1305 (IETF) over the ENet commands of each datagram.
// A sealed block is the 8-byte big-endian sequence number, the encrypted commands and the 16-byte tag; the nonce is
// four zero bytes followed by the sequence-number field as it stands. There is no additional data.
//
// Under one key a sequence number is used once only: every connection record that seals with the same key draws its
// numbers from the one `SealCounter` that `SealCounters` keeps for that key, across reconnections and both servers.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

struct _ENetPeer;

namespace morvale
{

constexpr size_t SEAL_KEY_SIZE = 32;
constexpr size_t SEAL_SEQUENCE_SIZE = 8;
constexpr size_t SEAL_TAG_SIZE = 16;
constexpr size_t SEAL_NONCE_SIZE = 12;
// Bytes a sealed block has beyond the commands it holds.
constexpr size_t SEAL_OVERHEAD = SEAL_SEQUENCE_SIZE + SEAL_TAG_SIZE;

using SealKey = std::array<uint8_t, SEAL_KEY_SIZE>;

// The outgoing sequence numbers of one key. They start at 0 and only rise; the last one is never handed out, so that
// the counter cannot wrap back to a number already used.
class SealCounter
{
public:
    // The next unused number, or none once they are all used.
    std::optional<uint64_t> Take();
    // The number the next `Take` would give.
    uint64_t Peek() const { return m_next.load(); }

private:
    std::atomic<uint64_t> m_next{0};
};

// One counter per key, kept for the life of the registry so that a key used again continues where it stopped. Keys are
// held only as hashes. Safe to use from any thread.
class SealCounters
{
public:
    SealCounters();

    std::shared_ptr<SealCounter> For(const SealKey& a_key);
    size_t Count() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::array<uint8_t, 32>, std::shared_ptr<SealCounter>> m_byKeyHash;
};

enum class ESealFault
{
    None,
    // Sealing: the out buffer cannot hold the sealed block.
    NoRoom,
    // Sealing: the key's sequence numbers are all used.
    Exhausted,
    // Sealing or opening: the cipher library failed or produced an unexpected length.
    CipherFailure,
    // Opening: shorter than a sequence number and a tag.
    TooShort,
    // Opening: the tag did not verify (wrong key, altered bytes, altered sequence number).
    TagMismatch,
};

struct SealOutcome
{
    // Bytes written to the out buffer; 0 when nothing was sealed or opened.
    size_t length = 0;
    ESealFault fault = ESealFault::None;
};

// The seal of one connection record. Off at first: the record then seals nothing, until the first sealed datagram from
// the server arrives. It switches on before that datagram's tag is checked, so a wrong key fails closed, and marks the
// connection as sealed in the native layer, which from then on sends nothing in clear and accepts only sealed
// datagrams. It never switches off.
// Used by the network thread alone, inside the compress and decompress hooks of the native ENet layer.
class DatagramSeal
{
public:
    DatagramSeal(const SealKey& a_sealKey, const SealKey& a_openKey, std::shared_ptr<SealCounter> a_counter);

    bool Active() const { return m_active.load(); }
    // Seals from now on, for the side that starts sealing first (a server): its connection still accepts clear
    // datagrams until the first sealed one arrives.
    void Activate() { m_active = true; }
    const SealCounter& Counter() const { return *m_counter; }

    // The compress hook's work: a_buffers are the hook's a_bufferCount native buffers of a_inLimit bytes in all.
    // Inactive: nothing written, no fault (the datagram goes in clear). A number taken is used up even if sealing
    // fails.
    SealOutcome Seal(const void* a_buffers, size_t a_bufferCount, size_t a_inLimit, uint8_t* a_out, size_t a_outLimit);
    // The decompress hook's work on a datagram marked as sealed: opens the block at a_in into a_out. Unless it is too
    // short to hold a seal, it switches sealing on and marks a_peer (which may be null) as sealed.
    SealOutcome Open(_ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit, uint8_t* a_out, size_t a_outLimit);

    // The nonce of a block: four zero bytes, then its sequence-number field.
    static std::array<uint8_t, SEAL_NONCE_SIZE> Nonce(const uint8_t* a_sequenceField);

private:
    SealKey m_sealKey;
    SealKey m_openKey;
    std::shared_ptr<SealCounter> m_counter;
    std::atomic<bool> m_active{false};
};

} // namespace morvale
