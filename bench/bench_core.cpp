// Loading, saving and searching the database, each beside the plain operation on the same bytes.
// All cases here are the warm regime: repeated in one process. Each prints its page faults per
// iteration; a case that faults measures the allocator as much as the code. The fresh regime, a
// new process per load, is bench_program's.
#include "ContactStore.h"
#include "Generate.h"
#include "Ratios.h"
#include "Search.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Each size gets its own file in a scratch folder, made once.
std::string fileFor(int n)
{
    static const fs::path dir = fs::temp_directory_path() / ("morvela-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / ("databaza-" + std::to_string(n) + ".ini");
    if (!fs::exists(path))
        writeDatabase(path.string(), n);
    return path.string();
}

std::string readAll(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes(fs::file_size(path), '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return bytes;
}

long faults()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters {};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return long(counters.PageFaultCount);
#else
    rusage ru {};
    ::getrusage(RUSAGE_SELF, &ru);
    return ru.ru_minflt + ru.ru_majflt;
#endif
}

// Counts the page faults of the timed loop.
struct Faults {
    benchmark::State& state;
    long start = faults();
    ~Faults() { state.counters["faults"] = benchmark::Counter(double(faults() - start), benchmark::Counter::kAvgIterations); }
};

void ReadBytes(benchmark::State& state)
{
    const std::string path = fileFor(int(state.range(0)));
    Faults counted{state};
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(path));
}

void Load(benchmark::State& state)
{
    const std::string path = fileFor(int(state.range(0)));
    Faults counted{state};
    for (auto _ : state) {
        ContactStore store;
        store.load(path);
        benchmark::DoNotOptimize(store.menoList.count());
    }
}

void WriteBytes(benchmark::State& state)
{
    const std::string bytes = readAll(fileFor(int(state.range(0))));
    const std::string path = fileFor(int(state.range(0))) + ".copy";
    Faults counted{state};
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
#ifdef _WIN32
        ::_commit(::_fileno(f));
#else
        ::fsync(::fileno(f));
#endif
        std::fclose(f);
    }
    fs::remove(path);
}

void Save(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string path = fileFor(n) + ".saved";
    fs::copy_file(fileFor(n), path, fs::copy_options::overwrite_existing);
    Faults counted{state};
    for (auto _ : state) {
        state.PauseTiming();
        ContactStore store;
        store.load(path);
        state.ResumeTiming();
        store.save(store.menoList.count(), 1);
    }
    fs::remove(path);
}

const ContactStore& loaded(int n)
{
    static std::map<int, ContactStore> stores;
    auto [it, fresh] = stores.try_emplace(n);
    if (fresh)
        it->second.load(fileFor(n));
    return it->second;
}

// The needle is found in one address of 997, as a user's search for a house number would be.
constexpr const char* needle = "HLAVN\xC1 500,";

void Memmem(benchmark::State& state)
{
    const StringList& column = loaded(int(state.range(0))).adresaList;
    const std::string plain = "Hlavn\xE1 500,";
    for (auto _ : state) {
        int found = 0;
        for (int p = 0; p < column.count(); ++p) {
            const std::string_view e = column.at(p);
#ifdef _WIN32
            // No memmem on Windows: the library's search is the plain one there.
            found += e.find(plain) != std::string_view::npos;
#else
            found += ::memmem(e.data(), e.size(), plain.data(), plain.size()) != nullptr;
#endif
        }
        benchmark::DoNotOptimize(found);
    }
}

void Search(benchmark::State& state)
{
    const StringList& column = loaded(int(state.range(0))).adresaList;
    for (auto _ : state)
        benchmark::DoNotOptimize(findMatches(column, needle));
}

#ifndef _WIN32
long statusKb(const char* field)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atol(line + std::strlen(field));
    if (f)
        std::fclose(f);
    return kb;
}
#endif

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// Load and save also at a million contacts, where growth that is not linear shows.
void largeSizes(benchmark::internal::Benchmark* b)
{
    sizes(b);
    b->Arg(1000000);
}

} // namespace

BENCHMARK(ReadBytes)->Apply(largeSizes);
BENCHMARK(Load)->Apply(largeSizes);
BENCHMARK(WriteBytes)->Apply(largeSizes);
BENCHMARK(Save)->Apply(largeSizes);
BENCHMARK(Memmem)->Apply(sizes);
BENCHMARK(Search)->Apply(sizes);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);

    // Peak memory of one load of 100,000 contacts: the high-water mark is reset first, so the
    // generator's own memory does not count. Windows has no /proc to read it from.
    const std::string path = fileFor(100000);
#ifndef _WIN32
    {
        std::FILE* reset = std::fopen("/proc/self/clear_refs", "w");
        if (reset) {
            std::fputs("5", reset);
            std::fclose(reset);
        }
        const long before = statusKb("VmRSS:");
        ContactStore store;
        store.load(path);
        const double fileMb = double(fs::file_size(path)) / 1e6;
        const double grewMb = double(statusKb("VmHWM:") - before) / 1e3;
        std::printf("peak memory of a load of 100000 contacts: %.1f MB above the start for a %.1f MB file "
                    "(%.2f x the file; target 3)\n\n",
                    grewMb, fileMb, grewMb / fileMb);
    }
#endif

    std::printf("warm regime: every case repeated in one process; faults = page faults per iteration\n\n");
    RatioReporter reporter;
    reporter.compare("Load", "ReadBytes", 6);
    reporter.compare("Save", "WriteBytes", 3);
    reporter.compare("Search", "Memmem", 5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.growth("Load", "ReadBytes", 10000, 1000000, 1.2);
    fs::remove_all(fs::path(path).parent_path());
    return 0;
}
