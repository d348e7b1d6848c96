#pragma once
// One scene of the save-file manager for its picture: "save-file-manager",
// "comment-editor", "delete-confirmation" or "set-confirmation". Writes the
// shown window's rectangle to the log as the gallery does, then "ready",
// and ends once the done file appears. Returns the process's exit code.
#include <filesystem>
#include <string>

int ShowSaveFileScene(const std::wstring& scene, const std::filesystem::path& logPath,
                      const std::filesystem::path& donePath);
