// Reading JSON documents: one object of N members (the shape of a services
// file or a remote config), an array of N small objects (the shape of a
// house-ad list) and the lookup of every member of a large object. The
// complexity fit shows whether the time grows with N or faster.
// items_per_second is members read (five for each house ad).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/json/json_value.h"

namespace {

json::JsonLimits Unlimited() {
    json::JsonLimits limits;
    limits.maxBytes = size_t{1} << 30;
    limits.maxValues = size_t{1} << 30;
    return limits;
}

std::string ObjectOf(size_t members) {
    std::string text = "{";
    for (size_t i = 0; i < members; ++i) {
        if (i) text += ",\n";
        text += "\"service_key_" + std::to_string(i) + "\": \"value " + std::to_string(i) + "\"";
    }
    return text + "}";
}

std::string ArrayOfObjects(size_t elements) {
    std::string text = "[";
    for (size_t i = 0; i < elements; ++i) {
        if (i) text += ",";
        text += R"({"app_name":"App )" + std::to_string(i) +
                R"(","img_link":"https://example.com/i.png","store_link":"https://example.com/s","number_click":2})";
    }
    return text + "]";
}

// Parses `text`, a document of range(0) top-level items, over and over.
void ParseEachTime(benchmark::State& state, const std::string& text) {
    const size_t n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        auto doc = json::JsonValue::Parse(text, nullptr, Unlimited());
        if (!doc || doc->Size() != n) std::abort();
        benchmark::DoNotOptimize(doc);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseObject(benchmark::State& state) {
    ParseEachTime(state, ObjectOf(static_cast<size_t>(state.range(0))));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ParseObject)->RangeMultiplier(2)->Range(17500, 280000)->Complexity()->Unit(benchmark::kMillisecond);

void ParseArrayOfObjects(benchmark::State& state) {
    ParseEachTime(state, ArrayOfObjects(static_cast<size_t>(state.range(0))));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 5);
}
BENCHMARK(ParseArrayOfObjects)->RangeMultiplier(4)->Range(1250, 20000)->Complexity()->Unit(benchmark::kMillisecond);

// Get of every member in turn, as a remote-config lookup of each key does.
void FindEveryMember(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const auto doc = json::JsonValue::Parse(ObjectOf(n), nullptr, Unlimited());
    if (!doc) std::abort();
    for (auto _ : state) {
        size_t found = 0;
        for (const std::string& key : doc->Keys()) found += doc->Has(key) ? 1 : 0;
        if (found != n) std::abort();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(FindEveryMember)->RangeMultiplier(4)->Range(3750, 60000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
