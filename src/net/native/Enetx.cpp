// The whole of the layer's work inside ENet lives in this file.
//
// ENet's compressor interface passes no peer, and ENet keeps a compressor's output only when it is shorter than its
// input, so a seal cannot be a compressor. Two other host callbacks carry it instead:
//
// - Outgoing: ENet calls `host->checksum` on `host->buffers` once a datagram's header is complete and just before the
//   datagram is sent. The header then ends in a 4-byte slot holding the sending peer's connectID (0 while the peer has
//   no id at the far end), which names the peer. The layer takes the slot off again, hands the command buffers to the
//   compress hook and, when it sealed them, marks the header as compressed and puts the sealed block in place of the
//   command buffers. The answer to ENet is 0; no checksum travels on the wire.
// - Incoming: `host->intercept` sees each raw datagram first. The layer finds the peer from the header, checks the
//   sender's address, then either discards the datagram or points `receivedData` at a copy made of the header with the
//   compressed mark cleared, a zeroed checksum slot and the (opened) commands. ENet then asks the checksum callback for
//   that copy, which answers 0 and so matches the zeroed slot.
//
// The checksum callback tells the two uses apart by its buffer array: only an outgoing datagram is `host->buffers`.

#include "net/native/Enetx.h"

#include <enet/enet.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace
{

constexpr size_t SLOT_SIZE = sizeof(enet_uint32);
constexpr size_t SHORT_HEADER_SIZE = offsetof(ENetProtocolHeader, sentTime);
constexpr size_t LONG_HEADER_SIZE = sizeof(ENetProtocolHeader);
constexpr uint8_t COMPRESSED_BIT_OF_FIRST_BYTE = ENET_PROTOCOL_HEADER_FLAG_COMPRESSED >> 8;
constexpr enet_uint16 PEER_ID_MASK = ENET_PROTOCOL_MAXIMUM_PEER_ID;
// What a seal adds to a datagram (sequence number and tag); the host's MTU leaves room for it.
constexpr enet_uint32 SEAL_ROOM = 24;
// A received datagram is at most ENET_PROTOCOL_MAXIMUM_MTU bytes; the slot and some slack for the hooks come on top.
constexpr size_t WORK_BUFFER_SIZE = ENET_PROTOCOL_MAXIMUM_MTU + 64;

struct SealedConnection
{
    bool sealed = false;
    // A peer slot is reused by later connections; the mark holds only for the connection it was set on.
    enet_uint32 connectId = 0;
};

/// The counts of EnetxStats, written by the thread that runs the host and read from any thread.
struct LayerStats
{
    std::atomic<uint64_t> outgoingDatagrams{0};
    std::atomic<uint64_t> sentSealed{0};
    std::atomic<uint64_t> sentClear{0};
    std::atomic<uint64_t> sentWithheld{0};
    std::atomic<uint64_t> slotMismatches{0};
    std::atomic<uint64_t> incomingDatagrams{0};
    std::atomic<uint64_t> receivedSealed{0};
    std::atomic<uint64_t> receivedClear{0};
    std::atomic<uint64_t> discarded{0};

    EnetxStats Read() const
    {
        return {outgoingDatagrams.load(), sentSealed.load(),     sentClear.load(),
                sentWithheld.load(),      slotMismatches.load(), incomingDatagrams.load(),
                receivedSealed.load(),    receivedClear.load(),  discarded.load()};
    }
};

struct HostLayer
{
    ENetHost* host = nullptr;
    enetx_compress_hook compress = nullptr;
    enetx_decompress_hook decompress = nullptr;
    std::vector<SealedConnection> sealed;
    std::deque<ENetEvent> pendingEvents;
    LayerStats stats;
    std::array<uint8_t, WORK_BUFFER_SIZE> outgoing{};
    std::array<uint8_t, WORK_BUFFER_SIZE> incoming{};
};

// Guards the list itself; a layer's contents belong to the thread that runs its host.
std::mutex g_layersMutex;
std::vector<std::unique_ptr<HostLayer>> g_layers;
std::atomic<bool> g_log{false};
std::atomic<bool> g_logService{false};

template <typename... Args>
void Log(const char* a_format, Args... a_args)
{
    if (g_log.load(std::memory_order_relaxed))
    {
        std::fprintf(stderr, "enetx: ");
        std::fprintf(stderr, a_format, a_args...);
        std::fprintf(stderr, "\n");
    }
}

HostLayer* FindLayer(const ENetHost* a_host)
{
    std::lock_guard lock(g_layersMutex);
    for (const auto& layer : g_layers)
    {
        if (layer->host == a_host)
        {
            return layer.get();
        }
    }
    return nullptr;
}

HostLayer* FindLayerBySendBuffers(const ENetBuffer* a_buffers)
{
    std::lock_guard lock(g_layersMutex);
    for (const auto& layer : g_layers)
    {
        if (layer->host->buffers == a_buffers)
        {
            return layer.get();
        }
    }
    return nullptr;
}

size_t PeerIndex(const ENetPeer* a_peer)
{
    return static_cast<size_t>(a_peer - a_peer->host->peers);
}

bool IsSealed(const HostLayer& a_layer, const ENetPeer* a_peer)
{
    const SealedConnection& mark = a_layer.sealed[PeerIndex(a_peer)];
    return mark.sealed && mark.connectId == a_peer->connectID;
}

void Unseal(HostLayer& a_layer, const ENetPeer* a_peer)
{
    a_layer.sealed[PeerIndex(a_peer)] = SealedConnection{};
}

enet_uint16 ReadPeerField(const uint8_t* a_header)
{
    return static_cast<enet_uint16>((a_header[0] << 8) | a_header[1]);
}

// The connectID ENet puts in the slot of a peer's datagrams.
enet_uint32 ExpectedSlot(const ENetPeer* a_peer)
{
    return a_peer->outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID ? a_peer->connectID : 0;
}

// The peer a datagram is sent for: its header carries the peer's id at the far end and the slot its connectID. Several
// peers still in their handshake can match; they are told apart by nothing, and so sent for only when none is sealed.
struct Sender
{
    ENetPeer* peer = nullptr;
    bool ambiguous = false;
    bool anySealed = false;
};

Sender FindSender(const HostLayer& a_layer, enet_uint16 a_outgoingPeerId, enet_uint32 a_slot)
{
    Sender sender;
    ENetHost* host = a_layer.host;
    for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer)
    {
        if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer->outgoingPeerID != a_outgoingPeerId ||
            ExpectedSlot(peer) != a_slot)
        {
            continue;
        }
        sender.ambiguous = sender.peer != nullptr;
        sender.anySealed = sender.anySealed || IsSealed(a_layer, peer);
        sender.peer = peer;
    }
    return sender;
}

// Sends only the header, marked as sealed and with nothing to open, in place of a datagram that must not go out in
// clear. The datagram itself cannot be stopped from inside ENet's send; its reliable commands are sent again later.
void Withhold(HostLayer& a_layer, size_t a_headerSize)
{
    ENetBuffer& head = a_layer.host->buffers[0];
    static_cast<uint8_t*>(head.data)[0] |= COMPRESSED_BIT_OF_FIRST_BYTE;
    head.dataLength = a_headerSize;
    a_layer.host->bufferCount = 1;
    ++a_layer.stats.sentWithheld;
    Log("withheld a datagram of host %p", static_cast<void*>(a_layer.host));
}

void SealOutgoing(HostLayer& a_layer)
{
    ENetHost* host = a_layer.host;
    ++a_layer.stats.outgoingDatagrams;

    ENetBuffer& head = host->buffers[0];
    auto* header = static_cast<uint8_t*>(head.data);
    const enet_uint16 peerField = ReadPeerField(header);
    const size_t headerSize = (peerField & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? LONG_HEADER_SIZE : SHORT_HEADER_SIZE;
    if (head.dataLength != headerSize + SLOT_SIZE || host->bufferCount < 1)
    {
        ++a_layer.stats.slotMismatches;
        Withhold(a_layer, SHORT_HEADER_SIZE);
        return;
    }
    enet_uint32 slot = 0;
    std::memcpy(&slot, header + headerSize, SLOT_SIZE);
    const Sender sender = FindSender(a_layer, peerField & PEER_ID_MASK, slot);
    if (sender.peer == nullptr)
    {
        ++a_layer.stats.slotMismatches;
        Withhold(a_layer, headerSize);
        return;
    }
    head.dataLength = headerSize;

    if (sender.ambiguous)
    {
        if (sender.anySealed)
        {
            Withhold(a_layer, headerSize);
        }
        else
        {
            ++a_layer.stats.sentClear;
        }
        return;
    }

    size_t inLimit = 0;
    for (size_t i = 1; i < host->bufferCount; ++i)
    {
        inLimit += host->buffers[i].dataLength;
    }
    size_t sealedLength = 0;
    if (a_layer.compress != nullptr && host->bufferCount > 1)
    {
        sealedLength = a_layer.compress(host, sender.peer, &host->buffers[1], host->bufferCount - 1, inLimit,
                                        a_layer.outgoing.data(), a_layer.outgoing.size());
    }
    if (sealedLength > 0 && sealedLength <= a_layer.outgoing.size())
    {
        header[0] |= COMPRESSED_BIT_OF_FIRST_BYTE;
        host->buffers[1].data = a_layer.outgoing.data();
        host->buffers[1].dataLength = sealedLength;
        host->bufferCount = 2;
        ++a_layer.stats.sentSealed;
    }
    else if (IsSealed(a_layer, sender.peer))
    {
        Withhold(a_layer, headerSize);
    }
    else
    {
        ++a_layer.stats.sentClear;
    }
}

enet_uint32 ENET_CALLBACK OnChecksum(const ENetBuffer* a_buffers, size_t)
{
    if (HostLayer* layer = FindLayerBySendBuffers(a_buffers))
    {
        SealOutgoing(*layer);
    }
    // Incoming copies carry a zeroed slot, which this answer matches.
    return 0;
}

// Null when the datagram goes on to ENet, now at `receivedData`; else why it is discarded.
const char* OpenIncoming(HostLayer& a_layer)
{
    ENetHost* host = a_layer.host;
    const uint8_t* data = host->receivedData;
    const size_t length = host->receivedDataLength;
    if (length < SHORT_HEADER_SIZE)
    {
        return "shorter than a header";
    }
    const enet_uint16 peerField = ReadPeerField(data);
    const bool marked = (peerField & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0;
    const enet_uint16 peerId = peerField & PEER_ID_MASK;
    const size_t headerSize = (peerField & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? LONG_HEADER_SIZE : SHORT_HEADER_SIZE;
    if (length < headerSize)
    {
        return "shorter than its header";
    }

    ENetPeer* peer = nullptr;
    if (peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID)
    {
        // A connection request: nobody to open it for.
        if (marked)
        {
            return "sealed connection request";
        }
    }
    else
    {
        if (peerId >= host->peerCount)
        {
            return "peer id beyond the host's peers";
        }
        peer = &host->peers[peerId];
        if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer->state == ENET_PEER_STATE_ZOMBIE ||
            host->receivedAddress.host != peer->address.host || host->receivedAddress.port != peer->address.port)
        {
            return "peer not connected, or another address";
        }
    }

    const uint8_t* body = data + headerSize;
    const size_t bodyLength = length - headerSize;
    uint8_t* out = a_layer.incoming.data();
    uint8_t* commands = out + headerSize + SLOT_SIZE;
    const size_t commandRoom = a_layer.incoming.size() - headerSize - SLOT_SIZE;
    size_t commandLength = 0;
    if (marked)
    {
        if (peer == nullptr || bodyLength == 0 || a_layer.decompress == nullptr)
        {
            return "nothing to open";
        }
        commandLength = a_layer.decompress(host, peer, body, bodyLength, commands, commandRoom);
        if (commandLength == 0 || commandLength > commandRoom)
        {
            return "did not open";
        }
        ++a_layer.stats.receivedSealed;
    }
    else
    {
        if ((peer != nullptr && IsSealed(a_layer, peer)) || bodyLength > commandRoom)
        {
            return "clear datagram of a sealed connection";
        }
        std::memcpy(commands, body, bodyLength);
        commandLength = bodyLength;
        ++a_layer.stats.receivedClear;
    }
    std::memcpy(out, data, headerSize);
    out[0] &= static_cast<uint8_t>(~COMPRESSED_BIT_OF_FIRST_BYTE);
    std::memset(out + headerSize, 0, SLOT_SIZE);
    host->receivedData = out;
    host->receivedDataLength = headerSize + SLOT_SIZE + commandLength;
    return nullptr;
}

int ENET_CALLBACK OnIntercept(ENetHost* a_host, ENetEvent*)
{
    HostLayer* layer = FindLayer(a_host);
    if (layer == nullptr)
    {
        return 0;
    }
    ++layer->stats.incomingDatagrams;
    const char* reason = OpenIncoming(*layer);
    if (reason == nullptr)
    {
        return 0;
    }
    ++layer->stats.discarded;
    Log("discarded a datagram of %zu bytes on host %p: %s", a_host->receivedDataLength, static_cast<void*>(a_host),
        reason);
    // 1: ENet drops the datagram and reads the next one.
    return 1;
}

bool TakePendingEvent(HostLayer* a_layer, ENetEvent* a_event)
{
    if (a_layer == nullptr || a_layer->pendingEvents.empty() || a_event == nullptr)
    {
        return false;
    }
    *a_event = a_layer->pendingEvents.front();
    a_layer->pendingEvents.pop_front();
    return true;
}

int AfterEvent(HostLayer* a_layer, ENetEvent* a_event, int a_result)
{
    if (a_result > 0 && a_layer != nullptr && a_event->type == ENET_EVENT_TYPE_DISCONNECT)
    {
        Unseal(*a_layer, a_event->peer);
    }
    if (g_logService.load(std::memory_order_relaxed))
    {
        Log("service of host %p: %d, event %d", static_cast<void*>(a_layer != nullptr ? a_layer->host : nullptr),
            a_result, a_result > 0 ? static_cast<int>(a_event->type) : 0);
    }
    return a_result;
}

bool IsStillConnecting(enet_uint32 a_state)
{
    switch (a_state)
    {
    case ENET_PEER_STATE_CONNECTING:
    case ENET_PEER_STATE_ACKNOWLEDGING_CONNECT:
    case ENET_PEER_STATE_CONNECTION_PENDING:
    case ENET_PEER_STATE_CONNECTION_SUCCEEDED:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C"
{

    uint32_t enetx_linked_version(void)
    {
        return enet_linked_version();
    }

    int enetx_initialize(void)
    {
        return enet_initialize();
    }

    void enetx_deinitialize(void)
    {
        enet_deinitialize();
    }

    void enetx_debug_enable_log(bool a_enable, bool a_hostService)
    {
        g_log = a_enable;
        g_logService = a_enable && a_hostService;
    }

    ENetHost* enetx_host_create(const ENetAddress* a_address, size_t a_peerCount, size_t a_channelLimit,
                                uint32_t a_incomingBandwidth, uint32_t a_outgoingBandwidth)
    {
        ENetHost* host =
            enet_host_create(a_address, a_peerCount, a_channelLimit, a_incomingBandwidth, a_outgoingBandwidth);
        if (host == nullptr)
        {
            return nullptr;
        }
        // Peers take the host's MTU when they are reset, and were reset once already by ENet.
        host->mtu -= SEAL_ROOM;
        for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer)
        {
            peer->mtu = host->mtu;
        }
        host->checksum = OnChecksum;
        host->intercept = OnIntercept;
        auto layer = std::make_unique<HostLayer>();
        layer->host = host;
        layer->sealed.resize(host->peerCount);
        std::lock_guard lock(g_layersMutex);
        g_layers.push_back(std::move(layer));
        return host;
    }

    void enetx_host_destroy(ENetHost* a_host)
    {
        if (a_host == nullptr)
        {
            return;
        }
        {
            std::lock_guard lock(g_layersMutex);
            std::erase_if(g_layers,
                          [a_host](const std::unique_ptr<HostLayer>& a_layer) { return a_layer->host == a_host; });
        }
        enet_host_destroy(a_host);
    }

    int enetx_host_service(ENetHost* a_host, ENetEvent* a_event, uint32_t a_timeoutMs)
    {
        HostLayer* layer = FindLayer(a_host);
        if (TakePendingEvent(layer, a_event))
        {
            return AfterEvent(layer, a_event, 1);
        }
        return AfterEvent(layer, a_event, enet_host_service(a_host, a_event, a_timeoutMs));
    }

    int enetx_host_check_events(ENetHost* a_host, ENetEvent* a_event)
    {
        HostLayer* layer = FindLayer(a_host);
        if (TakePendingEvent(layer, a_event))
        {
            return AfterEvent(layer, a_event, 1);
        }
        return AfterEvent(layer, a_event, enet_host_check_events(a_host, a_event));
    }

    void enetx_host_flush(ENetHost* a_host)
    {
        enet_host_flush(a_host);
    }

    ENetPeer* enetx_host_connect(ENetHost* a_host, const ENetAddress* a_address, size_t a_channelCount, uint32_t a_data)
    {
        ENetPeer* peer = enet_host_connect(a_host, a_address, a_channelCount, a_data);
        if (peer != nullptr)
        {
            if (HostLayer* layer = FindLayer(a_host))
            {
                Unseal(*layer, peer);
            }
        }
        return peer;
    }

    void enetx_host_set_compress_callbacks(ENetHost* a_host, enetx_compress_hook a_compress,
                                           enetx_decompress_hook a_decompress)
    {
        if (HostLayer* layer = FindLayer(a_host))
        {
            layer->compress = a_compress;
            layer->decompress = a_decompress;
        }
    }

    void enetx_host_get_stats(const ENetHost* a_host, EnetxStats* a_stats)
    {
        const HostLayer* layer = FindLayer(a_host);
        *a_stats = layer != nullptr ? layer->stats.Read() : EnetxStats{};
    }

    ENetPacket* enetx_packet_create(const void* a_data, size_t a_length, uint32_t a_flags)
    {
        return enet_packet_create(a_data, a_length, a_flags & ~static_cast<uint32_t>(ENET_PACKET_FLAG_NO_ALLOCATE));
    }

    void enetx_packet_destroy(ENetPacket* a_packet)
    {
        if (a_packet != nullptr)
        {
            enet_packet_destroy(a_packet);
        }
    }

    int enetx_packet_resize(ENetPacket* a_packet, size_t a_length)
    {
        return enet_packet_resize(a_packet, a_length);
    }

    uint8_t* enetx_packet_get_data(const ENetPacket* a_packet)
    {
        return a_packet->data;
    }

    uint32_t enetx_packet_get_dataLength(const ENetPacket* a_packet)
    {
        return static_cast<uint32_t>(a_packet->dataLength);
    }

    uint32_t enetx_packet_get_referenceCount(const ENetPacket* a_packet)
    {
        return static_cast<uint32_t>(a_packet->referenceCount);
    }

    uint32_t enetx_packet_get_flags(const ENetPacket* a_packet)
    {
        return a_packet->flags;
    }

    void* enetx_packet_get_userData(const ENetPacket* a_packet)
    {
        return a_packet->userData;
    }

    int enetx_peer_send(ENetPeer* a_peer, uint8_t a_channel, ENetPacket* a_packet)
    {
        return enet_peer_send(a_peer, a_channel, a_packet);
    }

    void enetx_peer_disconnect(ENetPeer* a_peer, uint32_t a_data)
    {
        const bool connecting = IsStillConnecting(a_peer->state);
        enet_peer_disconnect(a_peer, a_data);
        if (!connecting || a_peer->state != ENET_PEER_STATE_DISCONNECTED)
        {
            return;
        }
        if (HostLayer* layer = FindLayer(a_peer->host))
        {
            ENetEvent event{};
            event.type = ENET_EVENT_TYPE_DISCONNECT;
            event.peer = a_peer;
            event.data = a_data;
            layer->pendingEvents.push_back(event);
            Log("disconnect event for peer %p, reset while connecting", static_cast<void*>(a_peer));
        }
    }

    void enetx_peer_disconnect_now(ENetPeer* a_peer, uint32_t a_data)
    {
        enet_peer_disconnect_now(a_peer, a_data);
    }

    void enetx_peer_reset(ENetPeer* a_peer)
    {
        enet_peer_reset(a_peer);
    }

    void enetx_peer_set_sealed(ENetPeer* a_peer, bool a_sealed)
    {
        if (HostLayer* layer = FindLayer(a_peer->host))
        {
            layer->sealed[PeerIndex(a_peer)] = SealedConnection{a_sealed, a_peer->connectID};
        }
    }

    bool enetx_peer_get_sealed(const ENetPeer* a_peer)
    {
        const HostLayer* layer = FindLayer(a_peer->host);
        return layer != nullptr && IsSealed(*layer, a_peer);
    }

    void* enetx_peer_get_data(const ENetPeer* a_peer)
    {
        return a_peer->data;
    }

    void enetx_peer_set_data(ENetPeer* a_peer, void* a_data)
    {
        a_peer->data = a_data;
    }

    uint32_t enetx_peer_get_roundTripTime(const ENetPeer* a_peer)
    {
        return a_peer->roundTripTime;
    }

    uint32_t enetx_peer_get_windowSize(const ENetPeer* a_peer)
    {
        return a_peer->windowSize;
    }

    uint32_t enetx_peer_get_state(const ENetPeer* a_peer)
    {
        return static_cast<uint32_t>(a_peer->state);
    }

    uint32_t enetx_peer_get_channelCount(const ENetPeer* a_peer)
    {
        return static_cast<uint32_t>(a_peer->channelCount);
    }

    uint32_t enetx_peer_get_connectID(const ENetPeer* a_peer)
    {
        return a_peer->connectID;
    }

    uint32_t enetx_peer_get_address_host(const ENetPeer* a_peer)
    {
        return a_peer->address.host;
    }

    uint16_t enetx_peer_get_address_port(const ENetPeer* a_peer)
    {
        return a_peer->address.port;
    }

    ENetAddress* enetx_address_create(void)
    {
        return new ENetAddress{};
    }

    void enetx_address_destroy(ENetAddress* a_address)
    {
        delete a_address;
    }

    int enetx_address_set_host(ENetAddress* a_address, const char* a_hostName)
    {
        return enet_address_set_host(a_address, a_hostName);
    }

    uint32_t enetx_address_get_host(const ENetAddress* a_address)
    {
        return a_address->host;
    }

    void enetx_address_set_host_object(ENetAddress* a_address, uint32_t a_host)
    {
        a_address->host = a_host;
    }

    uint16_t enetx_address_get_port(const ENetAddress* a_address)
    {
        return a_address->port;
    }

    void enetx_address_set_port(ENetAddress* a_address, uint16_t a_port)
    {
        a_address->port = a_port;
    }

    ENetEvent* enetx_event_create(void)
    {
        return new ENetEvent{};
    }

    void enetx_event_destroy(ENetEvent* a_event)
    {
        delete a_event;
    }

    uint32_t enetx_event_get_type(const ENetEvent* a_event)
    {
        return static_cast<uint32_t>(a_event->type);
    }

    uint32_t enetx_event_get_data(const ENetEvent* a_event)
    {
        return a_event->data;
    }

    uint8_t enetx_event_get_channelID(const ENetEvent* a_event)
    {
        return a_event->channelID;
    }

    ENetPeer* enetx_event_get_peer(const ENetEvent* a_event)
    {
        return a_event->peer;
    }

    ENetPacket* enetx_event_get_packet(const ENetEvent* a_event)
    {
        return a_event->packet;
    }

    uint32_t enetx_buffers_get_data_length(const void* a_buffers, size_t a_index)
    {
        return static_cast<uint32_t>(static_cast<const ENetBuffer*>(a_buffers)[a_index].dataLength);
    }

    const void* enetx_buffers_get_data(const void* a_buffers, size_t a_index)
    {
        return static_cast<const ENetBuffer*>(a_buffers)[a_index].data;
    }

    uint32_t enetx_buffer_get_data_length(const void* a_buffer)
    {
        return enetx_buffers_get_data_length(a_buffer, 0);
    }

    const void* enetx_buffer_get_data(const void* a_buffer)
    {
        return enetx_buffers_get_data(a_buffer, 0);
    }
}
