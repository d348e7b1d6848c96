// The Win32 platform: peers and OS services (filled in with the control model).
namespace tav::win32 {
}
