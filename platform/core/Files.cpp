#include "platform/core/Files.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ms {

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One read of the whole size when the size is known (the caches read files of several megabytes).
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) {
        std::string bytes(static_cast<size_t>(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        if (in.gcount() == static_cast<std::streamsize>(size) && in.peek() == std::char_traits<char>::eof())
            return bytes;
        in.clear();
        in.seekg(0);
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& content, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail("cannot create " + path.parent_path().string() + ": " + ec.message());
    std::filesystem::path temp = path;
    temp += ".tmp";
    // The temporary file is made fresh: whatever stands under its name (a stale file, or a link planted
    // to make us write through it into a file elsewhere) is removed first, and the new one is created
    // exclusively without following links.
    std::filesystem::remove(temp, ec);
    if (ec)
        return fail("cannot write " + temp.string() + ": something that cannot be removed is in the way (" +
                    ec.message() + ")");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int why = errno;  // taken at once: building the message may change errno
        return fail("cannot write " + temp.string() + ": " + std::strerror(why));
    }
    // The errno of the first step that failed; 0 when a write took no bytes without saying why, which
    // strerror would report as "Success".
    int why = 0;
    bool ok = true;
    for (size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (n < 0) why = errno;
        if (ok) done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return fail("cannot write " + temp.string() + ": " +
                    (why != 0 ? std::string(std::strerror(why)) : std::string("the disk took no more bytes (full?)")));
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail("cannot replace " + path.string() + ": " + ec.message());
    }
    return true;
}

bool KeepAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return !ec;
}

}  // namespace ms
