#pragma once
// The common-controls 6 activation context of this module: built from the
// manifest resource linked into the module (ui.dll, or a test executable),
// activated around the calls that create windows and register classes so
// that they get the visual-style classes.
#include <windows.h>

#include "platform/win32/handles.h"

namespace tav::win32 {

// The resource id the loader reserves for a DLL's own manifest.
inline constexpr WORD kManifestResourceId = 2;

class ActivationContext {
public:
    // Without a manifest resource in `module` the context stays empty and
    // activating it does nothing: windows then get the classic classes.
    explicit ActivationContext(HMODULE module);
    bool Valid() const { return bool(ctx_); }

    class Scope {
    public:
        explicit Scope(const ActivationContext& ctx);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ULONG_PTR cookie_ = 0;
        bool active_ = false;
    };

private:
    ActCtxHandle ctx_;
};

// The module that holds this code: ui.dll inside a host, or the executable
// that linked the code statically.
HMODULE ThisModule();

}  // namespace tav::win32
