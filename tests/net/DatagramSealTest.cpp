/*
 * Checks the datagram seal against blocks made by calling libsodium directly. A block is an 8-byte
 * sequence number, the cipher text and a 16-byte tag, so it is 24 bytes longer than its commands.
 * A seal produces nothing until it is switched on, either by Activate or by receiving a block of
 * sufficient length. The numbers come from SealCounters, which gives seals under the same key one
 * common counter.
 */
#include "net/native/DatagramSeal.h"

#include <enet/enet.h>
#include <sodium.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvale
{

namespace
{

// The same seed gives the same key, so tests can rebuild a key at each use and still mean the same
// one. With seed 1 the first bytes are 1 and 12.
SealKey Key(uint8_t a_seed)
{
    SealKey key{};
    for (size_t i = 0; i < key.size(); ++i)
    {
        key[i] = static_cast<uint8_t>(a_seed ^ (i * 13));
    }
    return key;
}

// The block written independently of the seal: sequence number big-endian, then libsodium's cipher text and tag.
std::vector<uint8_t> ExpectedBlock(uint64_t a_number, const std::string& a_commands, const SealKey& a_key)
{
    std::vector<uint8_t> block(8 + a_commands.size() + 16);
    // The 12-byte nonce is four zero bytes followed by the sequence number in the byte order of
    // the block.
    uint8_t nonce[12] = {};
    for (int i = 0; i < 8; ++i)
    {
        // Takes the highest byte first: for number 41 the shifts from 56 down to 8 give 0, and the
        // last, by 0, gives 41.
        block[i] = static_cast<uint8_t>(a_number >> (56 - 8 * i));
        nonce[4 + i] = block[i];
    }
    unsigned long long length = 0;
    // The number is not passed as additional data. Changing it still breaks the tag, because it
    // changes the nonce.
    crypto_aead_chacha20poly1305_ietf_encrypt(block.data() + 8, &length,
                                              reinterpret_cast<const uint8_t*>(a_commands.data()), a_commands.size(),
                                              nullptr, 0, nullptr, nonce, a_key.data());
    return block;
}

// The pieces are taken by value because the buffers point into these strings, which must live
// until Seal returns.
std::vector<uint8_t> SealOf(DatagramSeal& a_seal, std::vector<std::string> a_pieces)
{
    std::vector<ENetBuffer> buffers;
    size_t total = 0;
    for (std::string& piece : a_pieces)
    {
        buffers.push_back(ENetBuffer{piece.data(), piece.size()});
        total += piece.size();
    }
    // More room than the 24 bytes a block adds; the result is cut to the length that Seal reports.
    std::vector<uint8_t> out(total + 64);
    const SealOutcome outcome = a_seal.Seal(buffers.data(), buffers.size(), total, out.data(), out.size());
    EXPECT_EQ(outcome.fault, ESealFault::None);
    out.resize(outcome.length);
    return out;
}

uint64_t SequenceFieldOf(const std::vector<uint8_t>& a_block)
{
    uint64_t number = 0;
    for (size_t i = 0; i < 8; ++i)
    {
        number = (number << 8) | a_block.at(i);
    }
    return number;
}

TEST(DatagramSeal, BlocksMatchLibsodiumAndNumbersCountFromZero)
{
    SealCounters counters;
    DatagramSeal seal(Key(1), Key(2), counters.For(Key(1)));
    std::vector<ENetBuffer> none;
    uint8_t out[64];
    EXPECT_EQ(seal.Seal(none.data(), 0, 0, out, sizeof(out)).length, 0u) << "an inactive seal seals nothing";
    // If the inactive call had used up a number, the first real block below would not carry 0.
    EXPECT_EQ(seal.Counter().Peek(), 0u) << "and uses no number";

    seal.Activate();
    // The commands come in several buffers and are sealed as one run of bytes.
    EXPECT_EQ(SealOf(seal, {"\x01\x02", "abc", "", "defgh"}), ExpectedBlock(0,
                                                                            "\x01\x02"
                                                                            "abcdefgh",
                                                                            Key(1)));
    EXPECT_EQ(SealOf(seal, {"xyz"}), ExpectedBlock(1, "xyz", Key(1)));
    const std::vector<uint8_t> third = SealOf(seal, {"third"});
    EXPECT_EQ(third, ExpectedBlock(2, "third", Key(1)));
    EXPECT_EQ(third.size(), 5u + 24u);
    EXPECT_EQ(std::vector<uint8_t>(third.begin(), third.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 2}));

    // One byte less than the 5 + 24 = 29 that the sealed piece needs.
    uint8_t small[5 + 23];
    std::string piece = "short";
    ENetBuffer buffer{piece.data(), piece.size()};
    EXPECT_EQ(seal.Seal(&buffer, 1, 5, small, sizeof(small)).fault, ESealFault::NoRoom);
}

TEST(DatagramSeal, OpensOnlyIntactBlocksAndSwitchesOnFirst)
{
    // A new seal accepts number 41 at once: it reads the number from the block and does not expect
    // counting to begin at 0.
    const std::vector<uint8_t> good = ExpectedBlock(41, "commands", Key(2));
    struct Row
    {
        const char* name;
        std::vector<uint8_t> block;
        SealKey key;
        ESealFault fault;
        // Whether the seal is active after Open. A block long enough for number and tag switches
        // it on even when the tag does not match; only the one of 23 bytes leaves it off.
        bool switchesOn;
    };
    auto altered = [&](size_t a_at)
    {
        // Flips a single bit, so the byte is sure to change. Offset 7 is the end of the number, 9
        // lies in the cipher text, which starts at 8, and the last byte belongs to the tag.
        std::vector<uint8_t> block = good;
        block[a_at] ^= 0x20;
        return block;
    };
    const std::vector<Row> rows = {
        {"intact", good, Key(2), ESealFault::None, true},
        {"empty commands", ExpectedBlock(0, "", Key(2)), Key(2), ESealFault::None, true},
        {"shorter than a tag", std::vector<uint8_t>(good.begin(), good.begin() + 23), Key(2), ESealFault::TooShort,
         false},
        {"altered sequence number", altered(7), Key(2), ESealFault::TagMismatch, true},
        {"altered cipher text", altered(9), Key(2), ESealFault::TagMismatch, true},
        {"altered tag", altered(good.size() - 1), Key(2), ESealFault::TagMismatch, true},
        {"wrong key", good, Key(3), ESealFault::TagMismatch, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // New counters and a new seal for each row, so that a seal switched on by one row cannot
        // hide a failure in the next.
        SealCounters counters;
        DatagramSeal seal(Key(1), row.key, counters.For(Key(1)));
        std::vector<uint8_t> out(64, 0xEE);
        const SealOutcome outcome = seal.Open(nullptr, row.block.data(), row.block.size(), out.data(), out.size());
        EXPECT_EQ(outcome.fault, row.fault);
        EXPECT_EQ(seal.Active(), row.switchesOn);
        if (row.fault == ESealFault::None)
        {
            // The intact block has 32 bytes and yields the 8 of "commands"; the one without
            // commands has 24 and yields 0.
            EXPECT_EQ(outcome.length, row.block.size() - 24);
            EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(outcome.length)),
                      row.block.size() > 24 ? "commands" : "");
        }
        else
        {
            EXPECT_EQ(outcome.length, 0u);
        }
    }
}

TEST(SealCounters, RecordsUnderOneKeyNeverRepeatANumber)
{
    // The number forms the nonce, and ChaCha20-Poly1305 loses its protection once a nonce repeats
    // under a key. The counter therefore goes with the key and not with the seal.
    SealCounters counters;
    // Two records under one key (both servers, or a connection and its reconnection) draw from one counter.
    DatagramSeal home(Key(1), Key(2), counters.For(Key(1)));
    DatagramSeal game(Key(1), Key(2), counters.For(Key(1)));
    DatagramSeal other(Key(5), Key(2), counters.For(Key(5)));
    for (DatagramSeal* seal : {&home, &game, &other})
    {
        seal->Activate();
    }
    std::vector<uint64_t> numbers;
    for (DatagramSeal* seal : {&home, &game, &game, &home, &other})
    {
        numbers.push_back(SequenceFieldOf(SealOf(*seal, {"x"})));
    }
    EXPECT_EQ(numbers, (std::vector<uint64_t>{0, 1, 2, 3, 0}));
    // Counts keys, not seals: three seals, but only Key(1) and Key(5).
    EXPECT_EQ(counters.Count(), 2u);

    // A record made later under the first key goes on from there.
    DatagramSeal later(Key(1), Key(2), counters.For(Key(1)));
    later.Activate();
    EXPECT_EQ(SequenceFieldOf(SealOf(later, {"y"})), 4u);
}

} // namespace

} // namespace morvale
