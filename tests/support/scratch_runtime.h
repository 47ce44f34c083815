// A runtime folder (XDG_RUNTIME_DIR, which Qt wants) for a test process
// started without one: made afresh in the temporary folder, and removed
// with whatever was put in it when this object ends, so a run leaves
// nothing behind. Where the folder is given already, it is left alone.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class ScratchRuntimeFolder {
public:
    ScratchRuntimeFolder() {
        if (std::getenv("XDG_RUNTIME_DIR")) return;
        std::string name = (std::filesystem::temp_directory_path() / "extpen-tests-XXXXXX").string();
        if (!mkdtemp(name.data()))  // private to its owner, as the runtime folder must be
            throw std::system_error(errno, std::generic_category(), "cannot make a runtime folder " + name);
        folder_ = name;
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    ~ScratchRuntimeFolder() {
        if (folder_.empty()) return;
        unsetenv("XDG_RUNTIME_DIR");
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        if (error) std::fprintf(stderr, "cannot remove %s: %s\n", folder_.c_str(), error.message().c_str());
    }
    ScratchRuntimeFolder(const ScratchRuntimeFolder&) = delete;
    ScratchRuntimeFolder& operator=(const ScratchRuntimeFolder&) = delete;

private:
    std::string folder_;  // empty when the folder was given
};

}  // namespace testing_support
