#include "platform/win32/activation_context.h"

#include <vector>

namespace tav::win32 {

HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

ActivationContext::ActivationContext(HMODULE module) {
    if (!FindResourceW(module, MAKEINTRESOURCEW(kManifestResourceId), MAKEINTRESOURCEW(24 /* RT_MANIFEST */))) return;
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
        if (n == 0) return;
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    ACTCTXW act{};
    act.cbSize = sizeof act;
    act.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    act.hModule = module;
    act.lpSource = path.data();
    act.lpResourceName = MAKEINTRESOURCEW(kManifestResourceId);
    HANDLE h = CreateActCtxW(&act);
    if (h != INVALID_HANDLE_VALUE) ctx_.reset(h);
}

ActivationContext::Scope::Scope(const ActivationContext& ctx) {
    if (ctx.Valid()) active_ = ActivateActCtx(ctx.ctx_.get(), &cookie_) != FALSE;
}

ActivationContext::Scope::~Scope() {
    if (active_) DeactivateActCtx(0, cookie_);
}

}  // namespace tav::win32
