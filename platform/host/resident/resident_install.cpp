// Installing a resident program at a vector and taking it away again: the
// listening socket, made under the runtime directory's lock.
#include "platform/resident.h"

#include "platform/host/resident/interrupt_wire.h"
#include "platform/host/resident/resident_probe.h"
#include "platform/host/resident/resident_socket_file.h"
#include "platform/host/resident/runtime_dir.h"
#include "platform/host/resident/stop_signal.h"
#include "platform/host/resident/vector_lock.h"
#include "platform/host/support/owned_fd.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace host {

bool FillAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, since the copy below includes the terminating
    // zero.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void RemoveOwnSocketFile(const ResidentSocket& socket) {
    struct stat info {};
    if (socket.path.empty() || ::lstat(socket.path.c_str(), &info) != 0)
        return;
    // After a takeover the path may name another program's socket; its inode differs, so it is not
    // removed.
    if (static_cast<std::uint64_t>(info.st_dev) == socket.device &&
        static_cast<std::uint64_t>(info.st_ino) == socket.inode)
        ::unlink(socket.path.c_str());
}

} // namespace host

namespace {

std::string ErrorText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Binds and listens under a temporary name, then renames the socket into
// place, so that it never exists without listening.
ResidentStatus BindAndListen(const std::filesystem::path& directory, std::uint8_t n,
                             ResidentSocket& socket, std::string& detail) {
    std::filesystem::path finalPath = host::VectorSocketPath(directory, n);
    std::string temporaryName = ".";
    temporaryName += wire::SocketName(n);
    temporaryName += '.';
    temporaryName += std::to_string(::getpid());
    std::filesystem::path temporary = directory / temporaryName;
    sockaddr_un address{};
    // The temporary path is filled in last because bind uses what address then holds.
    if (!host::FillAddress(finalPath.native(), address) ||
        !host::FillAddress(temporary.native(), address)) {
        detail = finalPath.string() + ": path too long for a socket";
        return ResidentStatus::failed;
    }
    ::unlink(temporary.c_str());
    host::OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.Valid()) {
        detail = ErrorText("socket");
        return ResidentStatus::failed;
    }
    // Mode, queue and name follow in this order so that the final name never leads to a socket
    // that is open to others or not yet listening.
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(temporary.c_str(), 0600) != 0 || ::listen(fd.Get(), wire::listenQueue) != 0 ||
        ::rename(temporary.c_str(), finalPath.c_str()) != 0) {
        // The text is made before unlink, which could change errno.
        detail = ErrorText(finalPath.string());
        ::unlink(temporary.c_str());
        return ResidentStatus::failed;
    }
    struct stat info {};
    ::lstat(finalPath.c_str(), &info);
    // What socket held before is given up only now, so a failed attempt leaves the old vector in
    // service. It must come before the new values are stored, or it would remove the new file.
    CloseResident(socket);
    // Ownership passes to socket here; from now on its destructor or CloseResident closes the
    // descriptor.
    socket.fd = fd.Release();
    socket.vector = n;
    socket.path = finalPath.string();
    socket.device = static_cast<std::uint64_t>(info.st_dev);
    socket.inode = static_cast<std::uint64_t>(info.st_ino);
    detail = socket.path;
    return ResidentStatus::listening;
}

// The socket's descriptor closed (through its owner type) and let go.
void CloseListening(ResidentSocket& socket) {
    // The field is set to -1 before the close, so a repeated call has no descriptor left to close
    // twice.
    host::OwnedFd(std::exchange(socket.fd, -1)).Reset();
}

} // namespace

ResidentSocket::~ResidentSocket() {
    // Closes the descriptor but leaves the socket file. Without CloseResident the file stays as a
    // stale one, which the next ListenAtVector for that vector replaces.
    CloseListening(*this);
}

ResidentSocket::ResidentSocket(ResidentSocket&& other) noexcept
    : fd(std::exchange(other.fd, -1)), vector(other.vector), path(std::move(other.path)),
      device(other.device), inode(other.inode) {
    // A moved-from string has no guaranteed content. Emptying it makes CloseResident on the old
    // object do nothing, so it cannot remove the file that now belongs to the new one.
    other.path.clear();
}

ResidentSocket& ResidentSocket::operator=(ResidentSocket&& other) noexcept {
    // On self-assignment the close below would shut the very descriptor that is to be kept.
    if (this != &other) {
        CloseListening(*this);
        fd = std::exchange(other.fd, -1);
        vector = other.vector;
        path = std::move(other.path);
        other.path.clear();
        device = other.device;
        inode = other.inode;
    }
    return *this;
}

ResidentStatus ListenAtVector(std::uint8_t n, ResidentSocket& socket, std::string& detail) {
    if (n < firstUserVector || n > lastUserVector) {
        detail = "not a vector from 60h to 6Fh";
        return ResidentStatus::failed;
    }
    std::string problem;
    auto directory = host::RuntimeDirectory(true, &problem);
    if (!directory) {
        detail = problem;
        return ResidentStatus::noRuntimeDirectory;
    }
    if (!host::MakeStopSignal()) {
        detail = ErrorText("pipe");
        return ResidentStatus::failed;
    }
    // Held until the function returns, so the check for a live program and the rename count as one
    // step for other installers.
    host::VectorLock lock(*directory);
    std::filesystem::path path = host::VectorSocketPath(*directory, n);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!host::OwnSocketFile(path)) {
            detail = path.string() + ": exists and is not a socket of this user";
            return ResidentStatus::failed;
        }
        // Decided by trying the socket, not by the file's presence, because a program that was
        // killed leaves its file behind.
        if (host::LiveProgramAt(path)) {
            detail = path.string();
            return ResidentStatus::vectorTaken;
        }
        // Stale: its program is gone. The rename below replaces it.
    }
    return BindAndListen(*directory, n, socket, detail);
}

void CloseResident(ResidentSocket& socket) {
    // Needs the path and the identity still in socket, so it runs before they are cleared.
    // Removing the file first also means that the name does not outlast the listener.
    host::RemoveOwnSocketFile(socket);
    CloseListening(socket);
    socket.path.clear();
}

std::string RuntimeDirectoryProblem() {
    struct stat info {};
    // Other errors, such as a parent that may not be searched, are left for RuntimeDirectory to
    // describe.
    if (::lstat(host::RuntimeDirectoryPath().c_str(), &info) != 0 && errno == ENOENT)
        return {}; // not made yet: nothing listens there
    std::string problem;
    if (host::RuntimeDirectory(false, &problem))
        return {};
    return problem;
}

} // namespace platform
