#pragma once

// The client's flat C face of ENet: one function per facility the transport uses, plus two things stock ENet lacks.
// Compressor hooks receive the peer of the datagram and may return more bytes than they were given, which is what a
// per-datagram seal needs; and a disconnection asked for while a peer is still connecting ends in an ordinary
// disconnect event, which stock ENet never delivers. Everything else keeps ENet's own meaning, values and ownership.
//
// Threads: all calls on one host, its peers and packets come from one thread at a time (the network thread), and the
// hooks run on that thread inside `enetx_host_service`, `enetx_host_check_events` or `enetx_host_flush`.

#include <cstddef>
#include <cstdint>

// ENet's own structures, left opaque here; the layer's source is the only place that sees their fields.
struct _ENetAddress;
struct _ENetEvent;
struct _ENetHost;
struct _ENetPacket;
struct _ENetPeer;
typedef struct _ENetAddress ENetAddress;
typedef struct _ENetEvent ENetEvent;
typedef struct _ENetHost ENetHost;
typedef struct _ENetPacket ENetPacket;
typedef struct _ENetPeer ENetPeer;

extern "C"
{

    // Seals the commands of one outgoing datagram of a_peer. a_buffers is an array of a_bufferCount native buffers
    // (read them with `enetx_buffers_get_data` and `enetx_buffers_get_data_length`) holding a_inLimit bytes in all.
    // Returns the length written to a_out (at most a_outLimit, which is at least a_inLimit + 64), or 0: the datagram
    // goes out unchanged while the peer is not sealed, and is withheld once it is (see `enetx_peer_set_sealed`).
    // a_context is the host.
    typedef size_t (*enetx_compress_hook)(void* a_context, ENetPeer* a_peer, const void* a_buffers,
                                          size_t a_bufferCount, size_t a_inLimit, uint8_t* a_out, size_t a_outLimit);

    // Opens the block of one incoming datagram of a_peer that is marked as sealed. Returns the length of the commands
    // written to a_out (at most a_outLimit), or 0 to discard the datagram. a_context is the host.
    typedef size_t (*enetx_decompress_hook)(void* a_context, ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit,
                                            uint8_t* a_out, size_t a_outLimit);

    // What the layer did with a host's datagrams since it was created. Every datagram ENet sends passes the outgoing
    // count once and every datagram the socket delivers passes the incoming count once.
    struct EnetxStats
    {
        uint64_t outgoingDatagrams;
        uint64_t sentSealed;
        uint64_t sentClear;
        // Sent as a bare header marked as sealed (nothing to open), because the hook could not seal a sealed peer's
        // data.
        uint64_t sentWithheld;
        // Outgoing datagrams whose header did not end in the slot the layer relies on; they are withheld too.
        uint64_t slotMismatches;
        uint64_t incomingDatagrams;
        uint64_t receivedSealed;
        uint64_t receivedClear;
        uint64_t discarded;
    };

    uint32_t enetx_linked_version(void);
    int enetx_initialize(void);
    void enetx_deinitialize(void);
    // Logs the layer's decisions (withheld and discarded datagrams, synthetic events) to standard error; a_hostService
    // also logs every service result.
    void enetx_debug_enable_log(bool a_enable, bool a_hostService);

    // a_address may be null: a client host. The host's MTU is lowered by the seal's room, so that a sealed datagram is
    // no larger than ENet's default MTU.
    ENetHost* enetx_host_create(const ENetAddress* a_address, size_t a_peerCount, size_t a_channelLimit,
                                uint32_t a_incomingBandwidth, uint32_t a_outgoingBandwidth);
    void enetx_host_destroy(ENetHost* a_host);
    // > 0: an event was written to a_event; 0: none; < 0: failure. A disconnect event made by `enetx_peer_disconnect`
    // on a connecting peer comes first.
    int enetx_host_service(ENetHost* a_host, ENetEvent* a_event, uint32_t a_timeoutMs);
    int enetx_host_check_events(ENetHost* a_host, ENetEvent* a_event);
    void enetx_host_flush(ENetHost* a_host);
    ENetPeer* enetx_host_connect(ENetHost* a_host, const ENetAddress* a_address, size_t a_channelCount,
                                 uint32_t a_data);
    void enetx_host_set_compress_callbacks(ENetHost* a_host, enetx_compress_hook a_compress,
                                           enetx_decompress_hook a_decompress);
    // Copies the host's statistics into a_stats; all zero for a host the layer did not create.
    void enetx_host_get_stats(const ENetHost* a_host, EnetxStats* a_stats);

    // The packet always holds its own copy of the bytes: ENET_PACKET_FLAG_NO_ALLOCATE is cleared. a_data may be null
    // when a_length is 0.
    ENetPacket* enetx_packet_create(const void* a_data, size_t a_length, uint32_t a_flags);
    // A null packet is ignored.
    void enetx_packet_destroy(ENetPacket* a_packet);
    int enetx_packet_resize(ENetPacket* a_packet, size_t a_length);
    uint8_t* enetx_packet_get_data(const ENetPacket* a_packet);
    uint32_t enetx_packet_get_dataLength(const ENetPacket* a_packet);
    uint32_t enetx_packet_get_referenceCount(const ENetPacket* a_packet);
    uint32_t enetx_packet_get_flags(const ENetPacket* a_packet);
    void* enetx_packet_get_userData(const ENetPacket* a_packet);

    // 0: queued, and ENet owns the packet; < 0: refused, and the packet stays with the caller.
    int enetx_peer_send(ENetPeer* a_peer, uint8_t a_channel, ENetPacket* a_packet);
    // A polite disconnection. On a peer that is still connecting ENet resets it at once; the layer then delivers a
    // disconnect event for it (with a_data) from the next service or event check.
    void enetx_peer_disconnect(ENetPeer* a_peer, uint32_t a_data);
    // These two give no event, as in ENet.
    void enetx_peer_disconnect_now(ENetPeer* a_peer, uint32_t a_data);
    void enetx_peer_reset(ENetPeer* a_peer);
    // Once sealed, a connection accepts only datagrams marked as sealed and sends nothing in clear. It stays sealed
    // until it ends; a new connection through the same peer slot starts unsealed.
    void enetx_peer_set_sealed(ENetPeer* a_peer, bool a_sealed);
    bool enetx_peer_get_sealed(const ENetPeer* a_peer);
    void* enetx_peer_get_data(const ENetPeer* a_peer);
    void enetx_peer_set_data(ENetPeer* a_peer, void* a_data);
    uint32_t enetx_peer_get_roundTripTime(const ENetPeer* a_peer);
    uint32_t enetx_peer_get_windowSize(const ENetPeer* a_peer);
    // ENet's peer state: 0 disconnected ... 5 connected ... 9 zombie.
    uint32_t enetx_peer_get_state(const ENetPeer* a_peer);
    uint32_t enetx_peer_get_channelCount(const ENetPeer* a_peer);
    uint32_t enetx_peer_get_connectID(const ENetPeer* a_peer);
    // The remote address, IPv4 in network byte order, and its port.
    uint32_t enetx_peer_get_address_host(const ENetPeer* a_peer);
    uint16_t enetx_peer_get_address_port(const ENetPeer* a_peer);

    ENetAddress* enetx_address_create(void);
    void enetx_address_destroy(ENetAddress* a_address);
    // Resolves a host name or a dotted address; 0 on success.
    int enetx_address_set_host(ENetAddress* a_address, const char* a_hostName);
    uint32_t enetx_address_get_host(const ENetAddress* a_address);
    void enetx_address_set_host_object(ENetAddress* a_address, uint32_t a_host);
    uint16_t enetx_address_get_port(const ENetAddress* a_address);
    void enetx_address_set_port(ENetAddress* a_address, uint16_t a_port);

    ENetEvent* enetx_event_create(void);
    void enetx_event_destroy(ENetEvent* a_event);
    // ENet's values: 0 none, 1 connect, 2 disconnect, 3 receive.
    uint32_t enetx_event_get_type(const ENetEvent* a_event);
    uint32_t enetx_event_get_data(const ENetEvent* a_event);
    uint8_t enetx_event_get_channelID(const ENetEvent* a_event);
    ENetPeer* enetx_event_get_peer(const ENetEvent* a_event);
    ENetPacket* enetx_event_get_packet(const ENetEvent* a_event);

    // The a_index-th buffer of a native buffer array, as handed to the compress hook.
    uint32_t enetx_buffers_get_data_length(const void* a_buffers, size_t a_index);
    const void* enetx_buffers_get_data(const void* a_buffers, size_t a_index);
    uint32_t enetx_buffer_get_data_length(const void* a_buffer);
    const void* enetx_buffer_get_data(const void* a_buffer);
}
