// Linked into config_fuzz_edges only, which wraps the fuzz target's entry
// (-Wl,--wrap=LLVMFuzzerTestOneInput): after each input it keeps which of
// SanitizerCoverage's inline 8-bit counters the input set (libFuzzer clears
// them before the next one), and at exit writes one line per counter to the
// file TAVUI_EDGE_RECORD names: the PC the counter's table gives (as an
// offset into the program), its flags (1: a function's entry) and 1 or 0
// for covered or not. The counters and the PC table are laid out alike,
// entry i of one for entry i of the other, as libFuzzer reads them.
// scripts/lib/fuzz_edges.sh joins the lines with the compiled code.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
// The bounds the linker gives the two sections the instrumentation fills.
extern uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern const uintptr_t __start___sancov_pcs[] __attribute__((weak, visibility("hidden")));
extern const uintptr_t __stop___sancov_pcs[] __attribute__((weak, visibility("hidden")));
int __real_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
int __wrap_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
}

namespace {

class Record {
public:
    Record() : seen_(size_t(__stop___sancov_cntrs - __start___sancov_cntrs)) {}
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() { Write(); }

    void Keep() {
        for (size_t i = 0; i < seen_.size(); ++i) seen_[i] |= __start___sancov_cntrs[i] != 0 ? 1 : 0;
    }

private:
    void Write() const {
        const char* path = std::getenv("TAVUI_EDGE_RECORD");
        if (!path) return;
        std::FILE* out = std::fopen(path, "w");
        if (!out) return;
        Dl_info self{};
        dladdr(reinterpret_cast<const void*>(&__wrap_LLVMFuzzerTestOneInput), &self);
        const auto base = reinterpret_cast<uintptr_t>(self.dli_fbase);
        const size_t pcs = size_t(__stop___sancov_pcs - __start___sancov_pcs) / 2;
        if (pcs != seen_.size()) std::fprintf(out, "mismatch %zu counters %zu pcs\n", seen_.size(), pcs);
        for (size_t i = 0; i < seen_.size() && i < pcs; ++i)
            std::fprintf(out, "%zx %zu %d\n", size_t(__start___sancov_pcs[2 * i] - base),
                         size_t(__start___sancov_pcs[2 * i + 1]), seen_[i] ? 1 : 0);
        std::fclose(out);
    }

    std::vector<uint8_t> seen_;
};

Record& TheRecord() {
    static Record r;
    return r;
}

}  // namespace

extern "C" int __wrap_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = __real_LLVMFuzzerTestOneInput(data, size);
    TheRecord().Keep();
    return result;
}
