// The scriptable platform for tests (filled in with the control model).
namespace tav::headless {
}
