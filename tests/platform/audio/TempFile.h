#pragma once
// A file name of this test alone in the system's temporary folder, removed again at the end of the scope:
// the process id and the test's own name keep parallel runs (other tests, other checkouts) apart.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ms::test {

class TempFile {
public:
    /// `suffix` ends the name ("beep.wav").
    explicit TempFile(const std::string& suffix) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
        path_ = std::filesystem::temp_directory_path() /
                ("ms-" + std::to_string(::getpid()) + "-" + test + "-" + std::to_string(++count_) + "-" + suffix);
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string string() const { return path_.string(); }

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

}  // namespace ms::test
