// The HTTP client under load: 200 concurrent GETs of a 100 KB body from a server on 127.0.0.1 (a thread of
// this process), polled as fast as possible and once per 60 Hz frame. The benchmark's time is the whole
// batch; the counters give what one Poll costs the frame: the longest in wall time (which includes the
// scheduler taking the CPU away on a busy machine), the longest in this thread's CPU time, and the 99th
// percentile in wall time.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRequests = 200;
constexpr size_t kBodyBytes = 100 * 1024;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_ConcurrentGets(benchmark::State& state) {
    const bool framePaced = state.range(0) != 0;
    ms::test::LocalHttpServer server;
    server.Route("/body", {.body = std::string(kBodyBytes, 'x'), .contentType = "application/octet-stream"});
    const std::string url = server.Url("/body");
    ms::HttpClient client;
    std::vector<double> wall;
    double longestCpu = 0.0, longestStart = 0.0;
    int batches = 0;
    for (auto _ : state) {
        int ok = 0;
        auto startBegin = Clock::now();
        for (int i = 0; i < kRequests; ++i)
            client.Get(ms::HttpRequest{.url = url},
                       [&](ms::HttpResponse r) { ok += r.ok && r.body.size() == kBodyBytes; });
        longestStart =
            std::max(longestStart, std::chrono::duration<double, std::milli>(Clock::now() - startBegin).count());
        auto nextFrame = Clock::now();
        while (client.pendingCount() > 0) {
            double cpu0 = ThreadCpuMs();
            auto t0 = Clock::now();
            client.Poll();
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            longestCpu = std::max(longestCpu, ThreadCpuMs() - cpu0);
            if (framePaced) {
                nextFrame += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(nextFrame);
            }
        }
        ++batches;
        if (ok != kRequests) state.SkipWithError("not every request came back whole");
    }
    std::sort(wall.begin(), wall.end());
    state.counters["longest_poll_ms"] = wall.empty() ? 0.0 : wall.back();
    state.counters["longest_poll_cpu_ms"] = longestCpu;
    state.counters["p99_poll_ms"] = wall.empty() ? 0.0 : wall[wall.size() * 99 / 100];
    state.counters["polls_per_batch"] = static_cast<double>(wall.size()) / std::max(batches, 1);
    state.counters["get_200_ms"] = longestStart;
}

BENCHMARK(BM_ConcurrentGets)
    ->ArgName("frame_paced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace
