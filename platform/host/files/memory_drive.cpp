/*
 * Holds a tree of shared nodes, one for each file or directory, and reaches it from two sides.
 * MemoryDrive lays and reads it by whole paths walked from the root; MemoryDirectory serves the
 * drive interface one name at a time and hands out MemoryFile objects. Both sides work on the same
 * nodes, so a change made through one is seen at once through the other. A directory owns its
 * entries and an entry points back weakly, so a node lives while an entry or an open object holds
 * it. MapMemoryDrive has to put a drive in the letter table before MemoryDriveOf can find it.
 */
#include "platform/host/files/memory_drive.h"

#include "platform/dos_files.h"
#include "platform/host/files/drive.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/support/split_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>

namespace platform::host {

// Serves for files and directories alike: a file uses bytes, a directory uses entries. The map is
// ordered, which is why listings come out in byte order.
struct MemoryDrive::Node {
    bool directory = false;
    std::string bytes;
    time_t modified = 0;
    // Permission bits alone; StatusOf adds the file type. Read-only is not stored anywhere else:
    // it is the absence of every write bit here.
    mode_t mode = 0644;
    std::uint8_t kept = 0; // hidden, system and archive
    ino_t inode = 0;
    std::map<std::string, std::shared_ptr<Node>> entries;
    // Weak, since parent and child would otherwise keep each other alive for good. Empty for the
    // root, which is how ".." and the walk upwards in Rename know where to stop.
    std::weak_ptr<Node> parent;
};

namespace {

using platform::DosError;
using platform::dosOk;
using Node = MemoryDrive::Node;

// Index 0 is A and 25 is Z; an empty pointer means that the letter is not mapped to memory.
std::array<std::shared_ptr<MemoryDrive>, 26> memoryDrives;

// The counter is shared by all drives and does not go back when a node is deleted, so a new file
// under an old name has another inode.
ino_t NewInode() {
    static std::atomic<ino_t> next{1};
    return next++;
}

// The umask can be read only by setting it, so it is set to 0 and the old value put back at once.
mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The node is not in the tree yet: the caller sets its parent and puts it in a directory's
// entries. A file starts with the archive bit, a directory with no kept bits.
std::shared_ptr<Node> NewNode(bool directory, mode_t mode, time_t modified) {
    auto node = std::make_shared<Node>();
    node->directory = directory;
    node->mode = mode & 07777;
    node->modified = modified;
    node->kept = directory ? 0 : platform::attrArchive;
    node->inode = NewInode();
    return node;
}

struct stat StatusOf(const Node& node, dev_t device) {
    struct stat info {};
    info.st_mode = (node.directory ? S_IFDIR : S_IFREG) | node.mode;
    info.st_size = node.directory ? 0 : static_cast<off_t>(node.bytes.size());
    info.st_mtime = node.modified;
    info.st_dev = device;
    info.st_ino = node.inode;
    info.st_nlink = 1;
    return info;
}

// Holds the node and not its name, so a file that is unlinked, renamed or replaced while open goes
// on reading and writing the same bytes.
class MemoryFile final : public DriveFile {
  public:
    MemoryFile(std::shared_ptr<Node> node, dev_t device)
        : node_(std::move(node)), device_(device) {}

    DosError ReadAt(std::uint64_t position, void* buffer, std::uint32_t count,
                    std::uint32_t& got) override {
        const std::string& bytes = node_->bytes;
        got = 0;
        // With 10 bytes held, a read of 5 at position 8 gets 2, and one at position 10 or later
        // gets 0. Reading at the end is a success with got at 0, not an error.
        if (position < bytes.size())
            got =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(count, bytes.size() - position));
        if (got > 0)
            std::memcpy(buffer, bytes.data() + position, got);
        return dosOk;
    }

    DosError WriteAt(std::uint64_t position, const void* buffer, std::uint32_t count) override {
        // A write of no bytes ends here, before anything is resized: neither the length nor the
        // time changes, even past the end.
        if (count == 0)
            return dosOk;
        std::string& bytes = node_->bytes;
        if (position + count > bytes.max_size())
            return platform::rtDiskWriteError;
        // Written at the end, the bytes are added as they are; past it, the
        // gap is zeros.
        if (position >= bytes.size()) {
            // With 3 bytes held, a write of 2 at position 5 first grows the text to 5 with zeros,
            // then to 7 with the new bytes. At exactly the end this resize does nothing.
            bytes.resize(position, '\0');
            bytes.append(static_cast<const char*>(buffer), count);
        } else {
            // A write that starts inside may run over the end: 4 bytes at position 8 of 10 grow
            // the file to 12 before the copy. One that stays inside keeps the length.
            if (bytes.size() < position + count)
                bytes.resize(position + count, '\0');
            std::memcpy(bytes.data() + position, buffer, count);
        }
        node_->modified = time(nullptr);
        return dosOk;
    }

    DosError Status(struct stat& info) override {
        info = StatusOf(*node_, device_);
        return dosOk;
    }

    // Two files opened on the same node give the same pair, whatever name or directory they were
    // opened through.
    void Identity(dev_t& device, ino_t& inode) const override {
        device = device_;
        inode = node_->inode;
    }

    DosError Flush() override { return dosOk; }
    // In memory a write costs no more than a copy to a buffer.
    bool RoomFor(std::uint64_t) override { return false; }
    // WriteAt leaves this bit alone, so the caller has to ask for it. It is set in the node and
    // shows in the directory's Attributes.
    void MarkArchive() override { node_->kept |= platform::attrArchive; }
    int Descriptor() const override { return -1; }
    DosError Close() override { return dosOk; }

  private:
    std::shared_ptr<Node> node_;
    dev_t device_;
};

class MemoryDirectory final : public DriveDirectory {
  public:
    // keep holds the drive while the directory is open (empty for the root
    // the drive keeps itself).
    MemoryDirectory(MemoryDrive& drive, std::shared_ptr<MemoryDrive> keep,
                    std::shared_ptr<Node> node, std::string path)
        : drive_(&drive), keep_(std::move(keep)), node_(std::move(node)), path_(std::move(path)) {}

    const std::string& HostPath() const override { return path_; }

    bool Status(struct stat& info) override {
        info = StatusOf(*node_, drive_->Device());
        return true;
    }

    bool List(std::vector<DriveEntry>& entries) override {
        entries.clear();
        for (const auto& [name, node] : node_->entries)
            entries.push_back(DriveEntry{name, StatusOf(*node, drive_->Device()), false});
        return true;
    }

    bool ListNames(std::vector<std::string>& names) override {
        names.clear();
        for (const auto& entry : node_->entries)
            names.push_back(entry.first);
        return true;
    }

    // The map finds exact keys only, so this goes through every entry. Several names may match,
    // since names that differ in case are separate entries.
    bool ListNamesLike(std::string_view letters, std::vector<std::string>& names) override {
        names.clear();
        for (const auto& entry : node_->entries)
            if (SameAsciiLetters(entry.first, letters))
                names.push_back(entry.first);
        return true;
    }

    bool Readable() override { return true; }

    bool Find(const std::string& name, struct stat& info, bool& isLink) override {
        isLink = false;
        const Node* node = ChildNode(name);
        if (!node)
            return false;
        info = StatusOf(*node, drive_->Device());
        return true;
    }

    DosError OpenDirectory(const std::string& name, bool,
                           std::unique_ptr<DriveDirectory>& directory) override {
        std::shared_ptr<Node> node = Child(name);
        if (!node || !node->directory)
            return platform::dosPathNotFound;
        // shared_from_this gives the new directory a share in the drive, so it stays usable after
        // its letter is unmapped. It needs the drive to be owned by a shared_ptr, as
        // MapMemoryDrive makes it.
        directory = std::make_unique<MemoryDirectory>(*drive_, drive_->shared_from_this(), node,
                                                      path_ + "/" + name);
        return dosOk;
    }

    DosError OpenFile(const std::string& name, FileAccess, FileOpening opening, mode_t mode,
                      std::unique_ptr<DriveFile>& file) override {
        std::shared_ptr<Node> node = Child(name);
        // An existing file is emptied in place rather than made anew: it keeps its inode, mode and
        // kept bits, and files already open on it see the change.
        if (opening == FileOpening::createOrTruncate && node && !node->directory)
            opening = FileOpening::truncate;
        if (opening == FileOpening::createOrTruncate) {
            // A node still found here can only be a directory, because a file was turned to
            // truncate above.
            if (node)
                return platform::dosAccessDenied;
            // The umask takes bits away as on a host file: 0666 with a umask of 022 gives 0644.
            node = NewNode(false, mode & ~CurrentUmask(), time(nullptr));
            node->parent = node_;
            node_->entries[name] = node;
            node_->modified = time(nullptr);
        } else if (!node) {
            return platform::dosFileNotFound;
        } else if (node->directory) {
            return platform::dosAccessDenied;
        } else if (opening == FileOpening::truncate) {
            node->bytes.clear();
            node->modified = time(nullptr);
        }
        file = std::make_unique<MemoryFile>(node, drive_->Device());
        return dosOk;
    }

    // The checks come before the first change, so a refused rename leaves both directories as they
    // were.
    DosError Rename(const std::string& name, DriveDirectory& to, const std::string& newName,
                    bool replace) override {
        // The cast gives null for a directory of another kind of drive. That case and a second
        // memory drive get the same error, since an entry can move only within one tree.
        auto* target = dynamic_cast<MemoryDirectory*>(&to);
        if (!target || target->drive_ != drive_)
            return platform::dosNotSameDevice;
        std::shared_ptr<Node> node = Child(name);
        if (!node)
            return platform::dosFileNotFound;
        std::shared_ptr<Node> taken = target->Child(newName);
        // Must come before the replacement below: renaming an entry to itself would erase it and
        // leave extract with nothing to move.
        if (taken == node)
            return dosOk;
        if (taken && !replace)
            return platform::dosAccessDenied;
        // A directory never goes below itself.
        for (std::shared_ptr<Node> up = target->node_; up; up = up->parent.lock())
            if (up == node)
                return platform::dosAccessDenied;
        if (IsDots(name) || IsDots(newName)) {
            node_->entries.erase(name);
            target->node_->entries[newName] = node;
        } else {
            // The entry itself moves, under its new name.
            if (taken)
                target->node_->entries.erase(newName);
            // extract takes the entry out without copying the node and lets its key be changed.
            // insert does not overwrite a key that is there, which is why the taken entry is
            // erased first.
            auto moved = node_->entries.extract(name);
            moved.key() = newName;
            target->node_->entries.insert(std::move(moved));
        }
        // Without this, ".." and the walk upwards would still lead to the old directory.
        node->parent = target->node_;
        node_->modified = target->node_->modified = time(nullptr);
        return dosOk;
    }

    // Only the entry goes; the bytes stay while a MemoryFile holds the node. The names "." and
    // ".." lead to directories and so are refused before the erase.
    DosError Unlink(const std::string& name) override {
        const Node* node = ChildNode(name);
        if (!node)
            return platform::dosFileNotFound;
        if (node->directory)
            return platform::dosAccessDenied;
        node_->entries.erase(name);
        node_->modified = time(nullptr);
        return dosOk;
    }

    // Any name already there is refused, a file's as well as a directory's; "." and ".." are
    // always found and so refused too.
    DosError MakeDirectory(const std::string& name) override {
        if (ChildNode(name))
            return platform::dosAccessDenied;
        std::shared_ptr<Node> node = NewNode(true, 0777 & ~CurrentUmask(), time(nullptr));
        node->parent = node_;
        node_->entries[name] = node;
        node_->modified = time(nullptr);
        return dosOk;
    }

    DosError SetTime(const std::string& name, time_t modified) override {
        Node* node = ChildNode(name);
        if (!node)
            return platform::dosFileNotFound;
        node->modified = modified;
        return dosOk;
    }

    std::uint8_t Attributes(const std::string& name, const struct stat&) override {
        const Node* node = ChildNode(name);
        if (!node)
            return 0;
        std::uint8_t attributes = node->kept;
        if (node->directory)
            attributes |= platform::attrDirectory;
        // One write bit of any class is enough to be writable: 0444 is read-only, 0464 is not.
        if ((node->mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            attributes |= platform::attrReadOnly;
        return attributes;
    }

    // Read-only is the write bits, as on a host directory: set, they go;
    // cleared, the owner's come back, and the others' where they can read
    // and the umask allows.
    DosError SetAttributes(const std::string& name, std::uint8_t attributes) override {
        Node* node = ChildNode(name);
        if (!node)
            return platform::dosFileNotFound;
        constexpr mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
        // Shifting a read bit right by one gives the write bit of the same class. From 0444,
        // clearing read-only gives 0644 with a umask of 022 and 0664 with 002. A mode that still
        // has a write bit is left as it is.
        if (attributes & platform::attrReadOnly)
            node->mode &= ~writeBits;
        else if ((node->mode & writeBits) == 0)
            node->mode |= S_IWUSR | (((node->mode & (S_IRGRP | S_IROTH)) >> 1) & ~CurrentUmask());
        // The directory and read-only bits are dropped because Attributes works them out from the
        // node.
        node->kept =
            attributes & (platform::attrHidden | platform::attrSystem | platform::attrArchive);
        return dosOk;
    }

    void Flush() override {}

    bool Label(std::string& label, time_t& modified) override;

  private:
    // Names match exactly, case included. "." is this directory and ".." the one above, or this
    // one again when there is none above. The result shares ownership, for callers that keep or
    // move the node.
    std::shared_ptr<Node> Child(const std::string& name) const {
        if (IsDots(name)) {
            if (name.size() == 1)
                return node_;
            std::shared_ptr<Node> parent = node_->parent.lock();
            return parent ? parent : node_;
        }
        auto found = node_->entries.find(name);
        return found == node_->entries.end() ? nullptr : found->second;
    }
    // The same for a look that keeps nothing.
    Node* ChildNode(const std::string& name) const {
        if (IsDots(name))
            return Child(name).get();
        auto found = node_->entries.find(name);
        return found == node_->entries.end() ? nullptr : found->second.get();
    }
    // The length is tested first, so front and back are never asked of an empty name. "." and ".."
    // pass; ".a" and "..." do not.
    static bool IsDots(const std::string& name) {
        return (name.size() == 1 || name.size() == 2) && name.front() == '.' && name.back() == '.';
    }

    // Used for every call to the drive; keep_ may be empty and serves only to hold the drive
    // alive.
    MemoryDrive* drive_;
    std::shared_ptr<MemoryDrive> keep_;
    std::shared_ptr<Node> node_;
    std::string path_;
};

// Compares nodes, not paths, so the root counts however it was reached. For another directory the
// outputs stay untouched.
bool MemoryDirectory::Label(std::string& label, time_t& modified) {
    return node_ == drive_->Root() && drive_->Label(label, modified);
}

// Either case gives the same index: 'c' and 'C' are 2. Anything but a letter gives -1, which
// callers must test before indexing. The cast is needed because isalpha and toupper are undefined
// for negative values.
int LetterIndex(char letter) {
    if (!std::isalpha(static_cast<unsigned char>(letter)))
        return -1;
    return std::toupper(static_cast<unsigned char>(letter)) - 'A';
}

} // namespace

// Each drive takes the next device number, so files on two memory drives differ in device as well
// as inode.
MemoryDrive::MemoryDrive() : root_(NewNode(true, 0755, 0)) {
    static std::atomic<dev_t> nextDevice{0x7E000000};
    device_ = nextDevice++;
}

MemoryDrive::~MemoryDrive() = default;

// Made at the first call for a letter and then reused. It gets no share in the drive: the drive
// owns it, and a share would be a cycle that is never freed. The reference is good only while the
// drive lives. A character that is no letter uses slot 0.
DriveDirectory& MemoryDrive::KeptRoot(char letter) {
    std::unique_ptr<DriveDirectory>& kept = keptRoots_[std::max(LetterIndex(letter), 0)];
    if (!kept)
        kept = std::make_unique<MemoryDirectory>(*this, nullptr, root_, MemoryRootName(letter));
    return *kept;
}

bool MemoryDrive::Label(std::string& label, time_t& modified) const {
    if (label_.empty())
        return false;
    label = label_;
    modified = labelTime_;
    return true;
}

// Empty parts are skipped, so "/a//b" is the same as "a/b", and an empty path gives the root. "."
// and ".." have no special meaning here, unlike in MemoryDirectory.
const Node* MemoryDrive::Find(const std::string& path) const {
    const Node* node = root_.get();
    std::string part;
    for (std::size_t start = 0; start < path.size();) {
        // Without a further slash, find gives npos and min turns it into the length.
        // "annexe/STD.PFL" gives the part from 0 to 6, then 7 to 14; start becomes 15 and the loop
        // ends.
        std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            if (!node->directory)
                return nullptr;
            part.assign(path, start, end - start);
            auto found = node->entries.find(part);
            if (found == node->entries.end())
                return nullptr;
            node = found->second.get();
        }
        start = end + 1;
    }
    return node;
}

std::shared_ptr<Node> MemoryDrive::MakeDirectory(const std::string& path) {
    std::shared_ptr<Node> node = root_;
    for (std::string_view part : SplitText(path, "/")) {
        // A reference into the map: operator[] adds an empty entry for a missing name, and
        // assigning to child fills it. Directories already there keep their node and contents.
        std::shared_ptr<Node>& child = node->entries[std::string(part)];
        if (!child) {
            child = NewNode(true, 0755, 0);
            child->parent = node;
        }
        node = child;
    }
    return node;
}

// Always puts a new node under the name, so files open on the replaced one keep the old bytes. The
// mode is used without the umask, so the result does not depend on the process.
void MemoryDrive::MakeFile(const std::string& path, std::string bytes, time_t modified,
                           mode_t mode) {
    std::size_t slash = path.rfind('/');
    std::shared_ptr<Node> parent = root_;
    if (slash != std::string::npos)
        parent = MakeDirectory(path.substr(0, slash));
    std::shared_ptr<Node> node = NewNode(false, mode, modified);
    node->bytes = std::move(bytes);
    node->parent = parent;
    // For "annexe/STD.PFL" the slash is at 6: the directory is "annexe" and the key "STD.PFL".
    // Without a slash the file goes in the root.
    parent->entries[slash == std::string::npos ? path : path.substr(slash + 1)] = node;
}

void MemoryDrive::SetLabel(const std::string& label, time_t modified) {
    label_ = LabelText(label); // as the host drive reads .label
    labelTime_ = modified;
}

bool MemoryDrive::SetKeptAttributes(const std::string& path, std::uint8_t attributes) {
    Node* node = const_cast<Node*>(Find(path));
    if (!node)
        return false;
    node->kept = attributes & (platform::attrHidden | platform::attrSystem | platform::attrArchive);
    return true;
}

bool MemoryDrive::ReadFile(const std::string& path, std::string& bytes) const {
    const std::string* held = FileBytes(path);
    if (!held)
        return false;
    bytes = *held;
    return true;
}

// An empty file gives a pointer to an empty string; nullptr is for a missing path or a directory.
const std::string* MemoryDrive::FileBytes(const std::string& path) const {
    const Node* node = Find(path);
    return node && !node->directory ? &node->bytes : nullptr;
}

std::vector<std::string> MemoryDrive::Names(const std::string& path) const {
    std::vector<std::string> names;
    const Node* node = Find(path);
    if (node && node->directory)
        for (const auto& entry : node->entries)
            names.push_back(entry.first);
    return names;
}

// The attributes are the kept bits alone: read-only has to be worked out from mode. On false the
// outputs stay untouched.
bool MemoryDrive::Entry(const std::string& path, time_t& modified, mode_t& mode,
                        std::uint8_t& attributes) const {
    const Node* node = Find(path);
    if (!node)
        return false;
    modified = node->modified;
    mode = node->mode;
    attributes = node->kept;
    return true;
}

std::shared_ptr<MemoryDrive> MapMemoryDrive(char letter) {
    int index = LetterIndex(letter);
    if (index < 0)
        return nullptr;
    // A letter already mapped gets a fresh drive; the old one lives on while a caller or an open
    // directory holds it.
    memoryDrives[index] = std::make_shared<MemoryDrive>();
    ForgetCurrentPlace();
    return memoryDrives[index];
}

void UnmapMemoryDrives() {
    memoryDrives = {};
    ForgetCurrentPlace();
}

std::shared_ptr<MemoryDrive> MemoryDriveOf(char letter) {
    int index = LetterIndex(letter);
    return index < 0 ? nullptr : memoryDrives[index];
}

std::string MemoryRootName(char letter) {
    std::string name = "memory:X";
    name.back() = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

// Unlike KeptRoot, this root is owned by the caller and takes a share in the drive, so it may
// outlast the mapping. The drive must not be null.
DosError OpenMemoryRoot(const std::shared_ptr<MemoryDrive>& drive, char letter,
                        std::unique_ptr<DriveDirectory>& root) {
    root = std::make_unique<MemoryDirectory>(*drive, drive, drive->Root(), MemoryRootName(letter));
    return dosOk;
}

} // namespace platform::host
