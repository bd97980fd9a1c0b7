/*
 * Drives an ENet client and server through a recording relay and judges the sealing both by the
 * events the hosts deliver and by the bytes in the relay's log. A test builds a fresh Loopback,
 * connects, queues packets and then pumps, since the hosts and the relay move nothing outside the
 * pump calls. Afterwards it compares the log with the seal records and the host statistics. Keys
 * set on the Loopback must be in place before the connection starts, because the server reads them
 * at its connect event.
 */
#include "Loopback.h"

#include <sodium.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace morvale::test
{

namespace
{

// The client seals with CTS and opens with STC. The values match Loopback's defaults for the
// server, KeyOf(1) to open and KeyOf(2) to seal, so a test that changes one side has to change the
// other or expect faults.
const SealKey CTS = KeyOf(1);
const SealKey STC = KeyOf(2);

bool Contains(const std::vector<uint8_t>& a_bytes, const std::string& a_text)
{
    return std::search(a_bytes.begin(), a_bytes.end(), a_text.begin(), a_text.end()) != a_bytes.end();
}

// Returns pointers into the relay's log, so the result must be used before the next pump: a new
// log entry can reallocate the vector. a_from is an index into the whole log, both directions
// counted. The bytes are those after any alteration, and dropped datagrams are included.
std::vector<const Datagram*> Sent(const Relay& a_relay, bool a_toServer, size_t a_from = 0)
{
    std::vector<const Datagram*> datagrams;
    for (size_t i = a_from; i < a_relay.log.size(); ++i)
    {
        if (a_relay.log[i].toServer == a_toServer)
        {
            datagrams.push_back(&a_relay.log[i]);
        }
    }
    return datagrams;
}

// The sequence numbers of the sealed datagrams of one direction, in wire order.
std::vector<uint64_t> Sequences(const Relay& a_relay, bool a_toServer, size_t a_from = 0)
{
    std::vector<uint64_t> numbers;
    for (const Datagram* datagram : Sent(a_relay, a_toServer, a_from))
    {
        // A clear datagram carries no sequence number; without this test SequenceOf would take
        // eight bytes of ENet commands for one.
        if (ReadWireHeader(datagram->bytes).marked)
        {
            numbers.push_back(SequenceOf(datagram->bytes));
        }
    }
    return numbers;
}

// With a_first 5, the numbers 5, 6, 7 pass, while a gap, a repeat or a swap fails at its index. A
// failed ASSERT leaves this helper, not the test that called it.
void ExpectConsecutiveFrom(const std::vector<uint64_t>& a_numbers, uint64_t a_first)
{
    // An empty list would otherwise pass without a single comparison.
    ASSERT_FALSE(a_numbers.empty());
    for (size_t i = 0; i < a_numbers.size(); ++i)
    {
        ASSERT_EQ(a_numbers[i], a_first + i) << "at " << i;
    }
}

// Once a direction is sealed, nothing of it goes in clear.
void ExpectSealedAfterFirst(const Relay& a_relay, bool a_toServer, size_t a_from = 0)
{
    // Latches at the first marked datagram. Clear ones before it are the handshake and are
    // allowed, and a direction that never seals fails at the end.
    bool sealed = false;
    for (const Datagram* datagram : Sent(a_relay, a_toServer, a_from))
    {
        const bool marked = ReadWireHeader(datagram->bytes).marked;
        EXPECT_FALSE(sealed && !marked) << "a clear datagram after sealing began";
        sealed = sealed || marked;
    }
    EXPECT_TRUE(sealed);
}

// One packet to send and the channel it must arrive on. Flags of 0 mean ENet's plain unreliable,
// sequenced delivery.
struct Payload
{
    std::string bytes;
    uint8_t channel;
    uint32_t flags;
};

// The prefix keeps the texts of the two directions apart. The number of payloads does not depend
// on it, so the tests use Payloads("").size(), which is 6, as the count to wait for.
std::vector<Payload> Payloads(const std::string& a_from)
{
    return {
        {a_from + "-reliable-0", 0, ENET_PACKET_FLAG_RELIABLE},
        {a_from + "-unreliable-1", 1, 0},
        {a_from + "-reliable-1", 1, ENET_PACKET_FLAG_RELIABLE},
        {a_from + "-unsequenced-0", 0, ENET_PACKET_FLAG_UNSEQUENCED},
        // Bigger than the MTU: sent in fragments, each of them sealed.
        {a_from + "-fragmented-0" + std::string(5000, 'F'), 0, ENET_PACKET_FLAG_RELIABLE},
        {a_from + "-unreliable-fragments-1" + std::string(3000, 'U'), 1, ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT},
    };
}

TEST(Enetx, ExchangesSealedPacketsOnBothChannels)
{
    Loopback loop;
    ENetPeer* peer = loop.ConnectSealed(CTS, STC);
    ASSERT_TRUE(enetx_peer_get_sealed(peer));
    // ConnectSealed waits for the client's seal to become active, not for the greeting's receive
    // event, so that event is awaited here before the exact comparison.
    ASSERT_TRUE(loop.PumpUntil([&] { return !Loopback::PacketsOf(loop.clientEvents).empty(); }));
    ASSERT_EQ(Loopback::PacketsOf(loop.clientEvents), (std::vector<std::string>{"greeting"}));

    for (const Payload& payload : Payloads("client"))
    {
        Loopback::Send(peer, payload.bytes, payload.channel, payload.flags);
    }
    for (const Payload& payload : Payloads("server"))
    {
        loop.SendFromServer(payload.bytes, payload.channel, payload.flags);
    }
    // Taken before any further pumping, so that the greeting is not counted among the six packets
    // awaited from the server.
    const size_t clientBefore = loop.clientEvents.size();
    // The unreliable and unsequenced packets must arrive too. That holds because the relay
    // forwards everything while its alter function is unset.
    ASSERT_TRUE(loop.PumpUntil(
        [&]
        {
            return Loopback::PacketsOf(loop.serverEvents).size() == Payloads("").size() &&
                   Loopback::PacketsOf(loop.clientEvents, clientBefore).size() == Payloads("").size();
        }));

    for (const auto& [events, from] :
         {std::pair{&loop.serverEvents, "client"}, std::pair{&loop.clientEvents, "server"}})
    {
        for (const Payload& payload : Payloads(from))
        {
            SCOPED_TRACE(payload.bytes.substr(0, 40));
            // Looks the packet up by content rather than position: ENet keeps order within a
            // channel at most, and unsequenced packets have none.
            const auto found = std::find_if(events->begin(), events->end(),
                                            [&](const Received& a_event) { return a_event.bytes == payload.bytes; });
            ASSERT_NE(found, events->end());
            EXPECT_EQ(found->channel, payload.channel);
        }
    }

    // On the wire: every datagram of a sealed direction is sealed, numbered from 0 without a gap, no bigger than
    // ENet's default MTU, and shows none of the payloads.
    for (bool toServer : {true, false})
    {
        SCOPED_TRACE(toServer ? "to the server" : "to the client");
        ExpectSealedAfterFirst(*loop.relay, toServer);
        ExpectConsecutiveFrom(Sequences(*loop.relay, toServer), 0);
        for (const Datagram* datagram : Sent(*loop.relay, toServer))
        {
            // Sealing adds 24 bytes to the commands, 8 of sequence number and 16 of tag, so ENet
            // must leave room for them when it fills a datagram with a fragment.
            EXPECT_LE(datagram->bytes.size(), size_t{ENET_HOST_DEFAULT_MTU});
            EXPECT_FALSE(Contains(datagram->bytes, "-reliable-") || Contains(datagram->bytes, "FFFFFFFF") ||
                         Contains(datagram->bytes, "greeting"));
        }
    }
    EXPECT_TRUE(loop.clientRecords.back()->faults.empty());
    EXPECT_TRUE(loop.serverRecords.back()->faults.empty());
}

TEST(Enetx, SealedDatagramOnTheWireIsTheOneLibsodiumComputes)
{
    Loopback loop;
    ENetPeer* peer = loop.ConnectSealed(CTS, STC);
    SealRecord& server = *loop.serverRecords.back();
    // The search below starts here, past the datagrams of the handshake and the greeting.
    const size_t from = loop.relay->log.size();
    Loopback::Send(peer, "vector", 0, ENET_PACKET_FLAG_RELIABLE);
    ASSERT_TRUE(
        loop.PumpUntil([&] { return Loopback::PacketsOf(loop.serverEvents) == std::vector<std::string>{"vector"}; }));

    // The datagram that carried it, as the server's seal opened it.
    const auto carried =
        std::find_if(loop.relay->log.begin() + static_cast<long>(from), loop.relay->log.end(),
                     [](const Datagram& a_datagram) { return a_datagram.toServer && a_datagram.bytes.size() > 30; });
    ASSERT_NE(carried, loop.relay->log.end());
    const WireHeader header = ReadWireHeader(carried->bytes);
    ASSERT_TRUE(header.marked);
    const std::vector<uint8_t> block(carried->bytes.begin() + static_cast<long>(header.size), carried->bytes.end());
    // DecompressHook overwrites lastOpened and lastOpenedBlock together at each successful
    // opening. This equality therefore ties the opened commands to the datagram picked from the
    // log; without it the comparison below could mix two datagrams.
    ASSERT_EQ(block, server.lastOpenedBlock);
    ASSERT_TRUE(Contains(server.lastOpened, "vector"));

    // Sealed again here, from the sequence number, the key and the opened commands alone.
    std::vector<uint8_t> expected(block.begin(), block.begin() + 8);
    // The nonce is four zero bytes followed by the eight bytes of the sequence number as sent,
    // highest first. Sequence number 1 gives eleven zero bytes and a 1.
    uint8_t nonce[12] = {};
    std::copy(block.begin(), block.begin() + 8, nonce + 4);
    // Sequence number, cipher text and tag: 12 bytes of commands make a block of 8 + 12 + 16 = 36.
    // Resizing keeps the sequence number already copied in, and must come before the call that
    // writes through data().
    expected.resize(8 + server.lastOpened.size() + 16);
    unsigned long long length = 0;
    // No additional data is passed, so the expected block depends on nothing in the clear header.
    // A seal that bound the header as well would need the same bytes here.
    ASSERT_EQ(crypto_aead_chacha20poly1305_ietf_encrypt(expected.data() + 8, &length, server.lastOpened.data(),
                                                        server.lastOpened.size(), nullptr, 0, nullptr, nonce,
                                                        CTS.data()),
              0);
    EXPECT_EQ(block, expected);
    EXPECT_EQ(carried->bytes.size(), header.size + server.lastOpened.size() + 24);
}

TEST(Enetx, EveryDatagramPassesTheLayerOnceEachWay)
{
    // The layer relies on ENet calling the checksum callback once per sent datagram, with the connectID slot at the
    // header's end, and the intercept callback once per received one. An ENet that orders its work otherwise shows
    // here as counts that differ from the datagrams on the wire, or as slot mismatches.
    Loopback loop;
    ENetPeer* peer = loop.ConnectSealed(CTS, STC);
    for (const Payload& payload : Payloads("client"))
    {
        Loopback::Send(peer, payload.bytes, payload.channel, payload.flags);
    }
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::PacketsOf(loop.serverEvents).size() == Payloads("").size(); }));
    enetx_peer_disconnect(peer, 3);
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::CountOf(loop.serverEvents, ENET_EVENT_TYPE_DISCONNECT) == 1; }));
    // Lets the last acknowledgements cross, so that a datagram already in the log has also been
    // counted by its receiver.
    loop.PumpRounds(20);

    const EnetxStats client = loop.Stats(loop.client);
    const EnetxStats server = loop.Stats(loop.server);
    const size_t toServer = Sent(*loop.relay, true).size();
    const size_t toClient = Sent(*loop.relay, false).size();
    // The relay drops nothing here, so a logged datagram must appear once in its sender's outgoing
    // count and once in its receiver's incoming count.
    EXPECT_EQ(client.outgoingDatagrams, toServer);
    EXPECT_EQ(server.incomingDatagrams, toServer);
    EXPECT_EQ(server.outgoingDatagrams, toClient);
    EXPECT_EQ(client.incomingDatagrams, toClient);
    for (const EnetxStats& stats : {client, server})
    {
        EXPECT_EQ(stats.slotMismatches, 0u);
        EXPECT_EQ(stats.sentWithheld, 0u);
        EXPECT_EQ(stats.discarded, 0u);
        // Sealed and clear must add up to the total, so a datagram counted twice or in neither
        // group shows.
        EXPECT_EQ(stats.sentSealed + stats.sentClear, stats.outgoingDatagrams);
        EXPECT_EQ(stats.receivedSealed + stats.receivedClear, stats.incomingDatagrams);
        EXPECT_GT(stats.sentSealed, 0u);
        EXPECT_GT(stats.sentClear, 0u) << "the handshake goes in clear";
    }
    EXPECT_EQ(client.sentSealed, Sequences(*loop.relay, true).size());
}

TEST(Enetx, AlteredDatagramsAreDiscardedAndTheConnectionGoesOn)
{
    // One alteration and its expected result. alter gets the bytes and the size of the clear
    // header, so its offsets count from the start of the sealed block. An empty fault means the
    // datagram is discarded without the seal reporting anything.
    struct Row
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&, size_t)> alter;
        std::optional<ESealFault> fault;
    };
    // Within the block, bytes 0 to 7 are the sequence number, so +7 is its lowest byte and +12
    // lies in the cipher text. Cutting to 20 leaves 12 bytes after the sequence number, fewer than
    // the 16 of a tag. 0xBF clears bit 0x40 of the first byte, the mark of a sealed datagram.
    const std::vector<Row> rows = {
        {"sequence number", [](std::vector<uint8_t>& a_bytes, size_t a_header) { a_bytes[a_header + 7] ^= 1; },
         ESealFault::TagMismatch},
        {"cipher text", [](std::vector<uint8_t>& a_bytes, size_t a_header) { a_bytes[a_header + 12] ^= 0x80; },
         ESealFault::TagMismatch},
        {"tag", [](std::vector<uint8_t>& a_bytes, size_t) { a_bytes.back() ^= 0x01; }, ESealFault::TagMismatch},
        {"block shorter than a tag",
         [](std::vector<uint8_t>& a_bytes, size_t a_header) { a_bytes.resize(a_header + 20); }, ESealFault::TooShort},
        {"sealed mark cleared", [](std::vector<uint8_t>& a_bytes, size_t) { a_bytes[0] &= 0xBF; }, std::nullopt},
        {"peer id of another slot", [](std::vector<uint8_t>& a_bytes, size_t) { a_bytes[1] ^= 0x01; }, std::nullopt},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Loopback loop;
        ENetPeer* peer = loop.ConnectSealed(CTS, STC);
        const size_t before = loop.clientEvents.size();
        const uint64_t discardedBefore = loop.Stats(loop.client).discarded;
        // Limits the alteration to one datagram; otherwise the copies ENet sends again would be
        // spoiled as well and the packet would never arrive.
        bool altered = false;
        loop.relay->alter = [&](Datagram& a_datagram)
        {
            if (!a_datagram.toServer && !altered && ReadWireHeader(a_datagram.bytes).marked)
            {
                row.alter(a_datagram.bytes, ReadWireHeader(a_datagram.bytes).size);
                altered = true;
            }
            return true;
        };
        loop.SendFromServer("intact", 0, ENET_PACKET_FLAG_RELIABLE);
        enetx_host_flush(loop.server);
        ASSERT_TRUE(loop.PumpUntil([&] { return !Loopback::PacketsOf(loop.clientEvents, before).empty(); }));
        // Gives a second delivery or a further discard time to show before the exact counts below.
        loop.PumpRounds(20);

        EXPECT_TRUE(altered);
        // ENet sends the reliable packet again, and that copy arrives whole, once.
        EXPECT_EQ(Loopback::PacketsOf(loop.clientEvents, before), std::vector<std::string>{"intact"});
        EXPECT_EQ(loop.Stats(loop.client).discarded, discardedBefore + 1);
        const std::vector<ESealFault>& faults = loop.clientRecords.back()->faults;
        if (row.fault)
        {
            EXPECT_EQ(faults, std::vector<ESealFault>{*row.fault});
        }
        else
        {
            EXPECT_TRUE(faults.empty());
        }
        EXPECT_EQ(enetx_peer_get_state(peer), uint32_t{ENET_PEER_STATE_CONNECTED});
    }
}

TEST(Enetx, WrongKeyFailsClosed)
{
    Loopback loop;
    // The client still opens with STC, so nothing the server seals can open. The connection itself
    // comes about because the handshake goes in clear.
    loop.serverSealKey = KeyOf(9);
    ENetPeer* peer = loop.ConnectSealed(CTS, STC);
    SealRecord& client = *loop.clientRecords.back();
    Loopback::Send(peer, "reply", 0, ENET_PACKET_FLAG_RELIABLE);
    // The client cannot open the greeting and so never acknowledges it; ENet keeps sending it
    // again, and the repeats add faults until there are three.
    ASSERT_TRUE(loop.PumpUntil([&] { return client.faults.size() >= 3; }));

    // The first sealed datagram switched the client to sealing although it did not open; nothing from the server gets
    // through, and the client sends nothing more in clear.
    EXPECT_TRUE(client.seal.Active());
    EXPECT_TRUE(std::all_of(client.faults.begin(), client.faults.end(),
                            [](ESealFault a_fault) { return a_fault == ESealFault::TagMismatch; }));
    EXPECT_TRUE(Loopback::PacketsOf(loop.clientEvents).empty());
    // Sealed datagrams did arrive, but this counter takes in those that opened.
    EXPECT_EQ(loop.Stats(loop.client).receivedSealed, 0u);
    ExpectSealedAfterFirst(*loop.relay, true);
    for (const Datagram* datagram : Sent(*loop.relay, true))
    {
        EXPECT_FALSE(Contains(datagram->bytes, "reply"));
    }
}

// The nonce comes from the sequence number alone, so a number used twice under one key would
// repeat a nonce. The client's counters are kept per key and outlive the connection, which the
// second run checks.
TEST(Enetx, SequenceNumbersGoOnUnderTheSameKeyAndRestartUnderANewOne)
{
    Loopback loop;
    // Runs one whole connection and returns the sequence numbers the client used in it. It checks
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    auto connection = [&](const SealKey& a_cts) -> std::vector<uint64_t>
    {
        const size_t from = loop.relay->log.size();
        const size_t eventsFrom = loop.serverEvents.size();
        ENetPeer* peer = loop.ConnectSealed(a_cts, STC);
        Loopback::Send(peer, "one", 0, ENET_PACKET_FLAG_RELIABLE);
        Loopback::Send(peer, "two", 1, 0);
        EXPECT_TRUE(loop.PumpUntil([&] { return Loopback::PacketsOf(loop.serverEvents, eventsFrom).size() == 2; }));
        enetx_peer_disconnect(peer, 0);
        // Waits for both ends, so that no late datagram of this connection falls into the next
        // one's part of the log.
        EXPECT_TRUE(loop.PumpUntil(
            [&]
            {
                return Loopback::CountOf(loop.serverEvents, ENET_EVENT_TYPE_DISCONNECT, eventsFrom) == 1 &&
                       enetx_peer_get_state(peer) == ENET_PEER_STATE_DISCONNECTED;
            }));
        return Sequences(*loop.relay, true, from);
    };
    // The server's opening key must equal the key the next connection seals with, and so is set
    // before each change.
    loop.serverOpenKey = CTS;
    const std::vector<uint64_t> first = connection(CTS);
    const std::vector<uint64_t> again = connection(CTS);
    loop.serverOpenKey = KeyOf(7);
    const std::vector<uint64_t> fresh = connection(KeyOf(7));

    ExpectConsecutiveFrom(first, 0);
    // If the first connection used 0 to 4, the second must begin at 5.
    ExpectConsecutiveFrom(again, first.back() + 1);
    ExpectConsecutiveFrom(fresh, 0);
    for (const auto& record : loop.serverRecords)
    {
        EXPECT_TRUE(record->faults.empty());
    }
}

TEST(Enetx, DisconnectingEndsInOneDisconnectEvent)
{
    struct Row
    {
        const char* name;
        bool connectFirst;
    };
    for (const Row& row : {Row{"while connecting", false}, Row{"once connected", true}})
    {
        SCOPED_TRACE(row.name);
        Loopback loop;
        ENetPeer* peer = loop.Connect(CTS, STC);
        if (row.connectFirst)
        {
            // Both ends: a server still waiting for the acknowledgement of its answer resets without a word.
            ASSERT_TRUE(loop.PumpUntil(
                [&] {
                    return Loopback::CountOf(loop.clientEvents, ENET_EVENT_TYPE_CONNECT) && loop.serverPeer != nullptr;
                }));
        }
        // Without pumping, the request has not left the client yet, so the peer is still
        // connecting in the first row.
        ASSERT_EQ(enetx_peer_get_state(peer),
                  uint32_t{row.connectFirst ? ENET_PEER_STATE_CONNECTED : ENET_PEER_STATE_CONNECTING});
        enetx_peer_disconnect(peer, 42);
        ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::CountOf(loop.clientEvents, ENET_EVENT_TYPE_DISCONNECT); }));
        // A second disconnect event would turn up in these rounds.
        loop.PumpRounds(50);

        ASSERT_EQ(Loopback::CountOf(loop.clientEvents, ENET_EVENT_TYPE_DISCONNECT), 1u);
        const Received& event = loop.clientEvents.back();
        EXPECT_EQ(event.type, ENET_EVENT_TYPE_DISCONNECT);
        EXPECT_EQ(event.peer, peer);
        // The event's data is pinned to 42 for the row that never connected; the other row leaves
        // it unchecked.
        if (!row.connectFirst)
        {
            EXPECT_EQ(event.data, 42u);
        }
        EXPECT_EQ(Loopback::CountOf(loop.clientEvents, ENET_EVENT_TYPE_CONNECT), row.connectFirst ? 1u : 0u);
        EXPECT_EQ(enetx_peer_get_state(peer), uint32_t{ENET_PEER_STATE_DISCONNECTED});
    }
}

TEST(Enetx, MalformedDatagramsAreDiscardedWithoutHarm)
{
    Loopback loop;
    ENetPeer* peer = loop.ConnectSealed(CTS, STC);
    ASSERT_NE(loop.serverPeer, nullptr);
    // The peer's slot in the server's array is its id on the wire. The host has four peers, so it
    // fits the low byte of the header field.
    const auto index = static_cast<uint8_t>(loop.serverPeer - loop.server->peers);
    const sockaddr_in server = UdpSocket::Loopback(loop.server->address.port);
    // Sends from a port of its own straight to the server, past the relay, so its datagrams come
    // from another address than the live peer's and are not in the log.
    UdpSocket stranger;
    std::vector<uint8_t> noise(4000);
    for (size_t i = 0; i < noise.size(); ++i)
    {
        // A fixed pattern, the same in each run. It starts with 0x0B 0x30, which reads as a clear
        // header for peer 2864, beyond the server's four.
        noise[i] = static_cast<uint8_t>(i * 37 + 11);
    }

    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool discarded;
    };
    // The first two bytes form the header field: 0x80 announces a sent time and so a header of
    // four bytes, 0x40 marks a sealed block, and 0x0FFF in the low bits is the id of a peer not
    // yet connected. 0x4F 0xFF is thus a sealed connection request and 0x0F 0xFF a clear one.
    const std::vector<Row> rows = {
        {"one byte", {0x00}, true},
        {"bare header of a live peer, from another address", {0x00, index}, true},
        {"long header missing its time", {0x80, index, 0x00}, true},
        {"sealed block for a live peer, from another address",
         [&]
         {
             std::vector<uint8_t> bytes = {0x40, index};
             bytes.insert(bytes.end(), noise.begin(), noise.begin() + 64);
             return bytes;
         }(),
         true},
        {"peer id beyond the host's peers", {0x00, 0x09, 1, 2, 3, 4}, true},
        {"sealed connection request", {0x4F, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, true},
        {"noise", noise, true},
        // A clear connection request reaches ENet, which finds no command it can use in it.
        {"connection request of noise",
         [&]
         {
             std::vector<uint8_t> bytes = {0x0F, 0xFF};
             bytes.insert(bytes.end(), noise.begin(), noise.begin() + 100);
             return bytes;
         }(),
         false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const EnetxStats before = loop.Stats(loop.server);
        stranger.SendTo(server, row.bytes);
        loop.PumpRounds(10);
        const EnetxStats after = loop.Stats(loop.server);
        // Compares the change over this one datagram, so earlier rows do not count and the live
        // connection's own traffic must add no discards.
        EXPECT_EQ(after.discarded - before.discarded, row.discarded ? 1u : 0u);
    }

    // The real connection never noticed.
    Loopback::Send(peer, "still here", 0, ENET_PACKET_FLAG_RELIABLE);
    ASSERT_TRUE(loop.PumpUntil([&] { return !Loopback::PacketsOf(loop.serverEvents).empty(); }));
    // The exact list also shows that none of the malformed datagrams was delivered as a packet.
    EXPECT_EQ(Loopback::PacketsOf(loop.serverEvents), std::vector<std::string>{"still here"});
    EXPECT_EQ(enetx_peer_get_state(loop.serverPeer), uint32_t{ENET_PEER_STATE_CONNECTED});
    EXPECT_TRUE(loop.serverRecords.back()->faults.empty());
}

} // namespace

} // namespace morvale::test
