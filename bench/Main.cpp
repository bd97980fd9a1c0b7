// The client's figures: a whole frame of a battle against the floor of the same drawing, the movement codec against a
// hand-written reader, the warm start and the memory of a match. Run on a display, e.g.
//   GALLIUM_NOOP=1 DISPLAY=:1 build/bin/morvale-bench
#include "Allocations.h"
#include "Battle.h"
#include "Decode.h"
#include "Floor.h"
#include "Start.h"

#include "protocol/records/OpcodeTable.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace morvale::bench
{
namespace
{

void Counters(benchmark::State& a_state, uint64_t a_allocations, int64_t a_frames)
{
    // An average over the timed frames; with no frames it is 0 rather than a division by zero.
    a_state.counters["allocs_per_frame"] =
        a_frames > 0 ? static_cast<double>(a_allocations) / static_cast<double>(a_frames) : 0;
}

void BattleFrame(benchmark::State& a_state)
{
    const auto units = static_cast<size_t>(a_state.range(0));
    Battle* battle = nullptr;
    try
    {
        // The library may call this function several times while it looks for an iteration count.
        // The battle is kept between calls, and the boot and the settling frames of SetUnits stay
        // outside the timed loop.
        battle = &Battle::Instance();
        battle->SetUnits(units);
    }
    catch (const std::exception& failure)
    {
        a_state.SkipWithError(failure.what());
        return;
    }
    uint64_t allocations = 0;
    int64_t drawCallsMax = 0;
    int64_t battlefieldDrawCallsMax = 0;
    for (auto _ : a_state)
    {
        // Asked before Frame, which advances the frame number the answer depends on.
        if (battle->MovementDue())
        {
            // The server's encoding is not the client's frame.
            a_state.PauseTiming();
            battle->EncodeMovements();
            a_state.ResumeTiming();
        }
        // Read after the encoding, so only allocations made by this thread inside Frame are added
        // up.
        const uint64_t before = ThreadAllocations();
        battle->Frame();
        allocations += ThreadAllocations() - before;
        // The highest figure of the run is kept, so a single frame with more draw calls than the
        // rest still shows.
        drawCallsMax = std::max<int64_t>(drawCallsMax, battle->DrawCalls());
        battlefieldDrawCallsMax = std::max<int64_t>(battlefieldDrawCallsMax, battle->BattlefieldDrawCalls());
    }
    // A client that has left the fight would be drawing some other screen, so its times are
    // discarded as an error.
    if (!battle->InFight())
    {
        a_state.SkipWithError("the client left the fight");
        return;
    }
    Counters(a_state, allocations, static_cast<int64_t>(a_state.iterations()));
    a_state.counters["draw_calls"] = static_cast<double>(drawCallsMax);
    a_state.counters["battlefield_draws"] = static_cast<double>(battlefieldDrawCallsMax);
    // These are read once after the loop and describe the last frame, unlike the maxima above.
    a_state.counters["cameras"] = battle->Cameras();
    a_state.counters["renderers"] = static_cast<double>(battle->Renderers());
    a_state.counters["renderers_drawn"] = battle->RenderersDrawn();
    a_state.counters["units_in_view"] = static_cast<double>(battle->EntitiesInView());
    a_state.counters["rss_mib"] = ResidentMiB();
}

void FloorFrame(benchmark::State& a_state)
{
    const auto units = static_cast<size_t>(a_state.range(0));
    Floor* floor = nullptr;
    try
    {
        floor = &Floor::Instance();
    }
    catch (const std::exception& failure)
    {
        a_state.SkipWithError(failure.what());
        return;
    }
    // The first frame at a new size allocates and fills the arrays; run here, it stays out of both
    // the time and the allocation count.
    floor->Frame(units);
    uint64_t allocations = 0;
    for (auto _ : a_state)
    {
        const uint64_t before = ThreadAllocations();
        floor->Frame(units);
        allocations += ThreadAllocations() - before;
    }
    Counters(a_state, allocations, static_cast<int64_t>(a_state.iterations()));
}

void DecodeMovement(benchmark::State& a_state)
{
    // Built once, outside the loop, so only decoding is timed. The hand loop gets a packet made
    // the same way, which keeps the two results comparable.
    const std::vector<uint8_t> packet = MovementPacket(static_cast<size_t>(a_state.range(0)));
    for (auto _ : a_state)
    {
        stc_EntitiesMovement movement = ReadPacket<stc_EntitiesMovement>(packet);
        // Without these two calls the compiler could drop the decoded values as unused, and the
        // loop would measure less than a full decode.
        benchmark::DoNotOptimize(movement.movements.data());
        benchmark::ClobberMemory();
    }
    // With 2000 entries of 16 bytes after a 6-byte header, each iteration counts 32006 bytes.
    a_state.SetBytesProcessed(static_cast<int64_t>(a_state.iterations() * packet.size()));
}

void DecodeHandLoop(benchmark::State& a_state)
{
    const std::vector<uint8_t> packet = MovementPacket(static_cast<size_t>(a_state.range(0)));
    for (auto _ : a_state)
    {
        stc_EntitiesMovement movement = ReadMovementByHand(packet);
        benchmark::DoNotOptimize(movement.movements.data());
        benchmark::ClobberMemory();
    }
    a_state.SetBytesProcessed(static_cast<int64_t>(a_state.iterations() * packet.size()));
}

void WarmStart(benchmark::State& a_state)
{
    // Resolved to a real path here, because the link names whichever process reads it.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (auto _ : a_state)
    {
        try
        {
            const StartTimes times = MeasureStarts(self);
            // The library expects seconds, so 250 ms is passed as 0.25. Only the warm start
            // becomes the benchmark's time; the cold start is reported as a counter.
            a_state.SetIterationTime(times.warmMs / 1000);
            a_state.counters["cold_ms"] = times.coldMs;
            a_state.counters["warm_ms"] = times.warmMs;
            a_state.counters["menu_rss_mib"] = times.warmResidentMiB;
        }
        catch (const std::exception& failure)
        {
            a_state.SkipWithError(failure.what());
            return;
        }
    }
}

void Register()
{
    // In this order: the starts launch their own processes before this one opens a window, and the battle, which
    // boots the client once for all its sizes, goes last.
    benchmark::RegisterBenchmark("Start/Warm", WarmStart)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/Movement", DecodeMovement)->Arg(2000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Decode/HandLoop", DecodeHandLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
    // Uses the same sizes as the battle, so each battle figure has a floor beside it. Real time
    // also includes waiting, such as in the present call, which CPU time would leave out.
    for (int units : {200, 2000, 10000})
        benchmark::RegisterBenchmark("Floor", FloorFrame)->Arg(units)->UseRealTime()->Unit(benchmark::kMillisecond);
    for (int units : {200, 2000, 10000})
        benchmark::RegisterBenchmark("Battle", BattleFrame)->Arg(units)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace morvale::bench

int main(int argc, char** argv)
{
    // Handled before the library sees the arguments, as it would report this flag as unrecognised.
    // Exactly two values must follow the flag; otherwise the normal run goes on.
    if (argc == 4 && std::strcmp(argv[1], "--boot-to-menu") == 0)
        return morvale::bench::BootToMenu(argv[2], argv[3]);
    morvale::bench::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Closed here rather than left to the destruction of statics after main, where the order
    // relative to objects in other sources is not fixed. Each call does nothing if its object was
    // never created, for instance when a filter left that benchmark out.
    morvale::bench::Battle::Shutdown();
    morvale::bench::Floor::Shutdown();
    benchmark::Shutdown();
    return 0;
}
