#pragma once
// Files as the programs use them: whole-file reads, atomic replacement, names matched without
// regard to case, and the folder parts of paths. Paths are POSIX paths in UTF-8.
#include "platform/os/errors.h"

#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace os {

// The path of the existing entry of the path's folder whose name equals the path's last component
// without regard to letter case (ASCII and Cyrillic); the exact spelling wins when it exists,
// otherwise the first such name in byte order.
// With no such entry the path is returned as given, so a new file is created under that spelling.
std::string resolveFileName(const std::string& path);

// What a path names, as the programs tell it apart: only an ordinary file is read as a table or
// a settings file, or replaced; nothing is created where anything else stands.
enum class EntryKind {
    Missing,     // no entry of that name
    File,        // an ordinary file, or a link that leads to one
    Folder,      // a folder, or a link to one
    Device,      // a character or block device, or a link to one
    Fifo,        // a named pipe, or a link to one
    Socket,      // a socket, or a link to one
    BrokenLink,  // a symbolic link that leads to nothing (or round in a loop)
    Other,       // an entry that cannot be looked at (no access on its way)
};

// What the path (name resolved) names, links followed.
EntryKind entryKind(const std::string& path);

// A file as it stood on disk: the same identity, size and time of last change mean the same
// contents, as far as the system tells; a file replaced or written since differs in one of them.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The time the entry itself last changed (its contents, its times, its links or its rights).
    // Not compared by ==, which the saves use across their own renames; sameState compares it.
    timespec changed{};
    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size
               && a.modified.tv_sec == b.modified.tv_sec
               && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

// Whether the file stands exactly as it stood: the same identity and also the same time of its
// last change, which also tells a file whose time of modification was set back after a write.
inline bool sameState(const FileIdentity& a, const FileIdentity& b)
{
    return a == b && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

// The identity of the ordinary file the path (name resolved, links followed) names; none for
// anything else or nothing.
std::optional<FileIdentity> identityOf(const std::string& path);

// Whole content of an ordinary file (name resolved, a link to one followed). Anything else (a
// folder, a device, a named pipe, a socket, a link to one of them or to nothing) is refused
// without being read, its message saying what it is, so that a read never waits for input or
// reads without end; at most the size the file had when opened is read. The identity of the file
// read goes to *identity when given. Raises FileOpenError naming the file.
std::string readWholeFile(const std::string& path, FileIdentity* identity = nullptr);

// A file's content in two parts, as readWholeFileSplit reads it.
struct SplitContent {
    std::string head;
    std::string rest;
};
// How many of a file's first bytes readWholeFileSplit shows headLength.
inline constexpr size_t kSplitProbe = 64 * 1024;
// The whole content of an ordinary file, read and refused as readWholeFile does, in two parts:
// the head, as many first bytes as headLength gives when shown up to the first kSplitProbe bytes
// (at most those), and the rest, in a buffer of its own with capacity for an eighth more (64 KB
// at least). A reader that keeps the part after a header and appends to it (a table's record
// area) so neither moves it to the front nor copies it whole at the first append.
SplitContent readWholeFileSplit(const std::string& path,
                                const std::function<size_t(std::string_view start)>& headLength,
                                FileIdentity* identity = nullptr);

// What an atomic write does with a symbolic link standing at the target: Follow replaces the
// file the link points to and keeps the link (an installation may link its data); Replace puts
// the new file in place of the link and leaves what it pointed to untouched.
enum class LinkAtTarget { Follow, Replace };

// The bytes of a file handed over in pieces: the producer calls the sink with each piece in
// order, so that a large file is never held whole in memory. An exception the producer raises
// ends the write as a failed one (the target stays as it was) and goes on to the caller.
using ByteSink = std::function<void(std::string_view piece)>;
using ByteProducer = std::function<void(const ByteSink& sink)>;

// The replacement of one file (name resolved) in two steps, so that several files can be
// replaced all or none as far as the file system allows: the constructor writes the bytes to a
// temporary file beside the target, with the target's permissions, starts it on its way to the
// disk and holds it locked; commit() waits until it is on the disk, renames it over the target
// and flushes the folder. Until the commit the
// target stays as it was, and a replacement dropped without commit removes its temporary file.
// Both steps raise IoError naming the target; a failed step leaves the target as it was. A file
// this user may not write, or anything but an ordinary file in the target's place (a folder, a
// device, a named pipe, a socket, a link to one of them or, when links are followed, to nothing),
// is refused by the constructor, saying what it is. Temporary files that earlier writes left in
// the folder when they were killed are removed first, except those that an interrupted set's
// journal (ReplacementSet) still lists.
class PreparedReplacement {
public:
    PreparedReplacement(const std::string& path, std::string_view bytes,
                        LinkAtTarget link = LinkAtTarget::Follow);
    // The file's bytes given as pieces written one after another, so that a file made of a
    // small header and a large body already in memory is written without a copy of the whole.
    PreparedReplacement(const std::string& path, std::span<const std::string_view> pieces,
                        LinkAtTarget link = LinkAtTarget::Follow);
    // The file's bytes as the producer hands them, written as they come.
    PreparedReplacement(const std::string& path, const ByteProducer& produce,
                        LinkAtTarget link = LinkAtTarget::Follow);
    ~PreparedReplacement();
    PreparedReplacement(PreparedReplacement&& other) noexcept;
    PreparedReplacement& operator=(PreparedReplacement&&) = delete;
    PreparedReplacement(const PreparedReplacement&) = delete;
    PreparedReplacement& operator=(const PreparedReplacement&) = delete;

    // The file the commit replaces (resolved, a followed link's real path).
    const std::string& target() const { return target_; }
    // The temporary file that holds the new bytes; empty once renamed or given up.
    const std::string& temporary() const { return temporary_; }
    // The identity the target has once the commit has renamed the new file over it.
    const FileIdentity& identity() const { return identity_; }

    // Whether commit() flushes the folder itself, or leaves it to the caller, who commits a set
    // of files into their folders and then makes all the renames durable at once with
    // flushFolder, once per folder.
    enum class FolderFlush { Now, Later };
    // Flushes the new bytes to the disk first, when flushContents has not.
    void commit(FolderFlush flush = FolderFlush::Now);
    // Waits until the new bytes are on the disk. Raises IoError, the temporary file given up,
    // when they cannot be.
    void flushContents();

private:
    std::string target_;
    std::string temporary_;  // empty once renamed or given up
    FileIdentity identity_;
    int lock_ = -1;  // holds the temporary file locked until its rename
    bool flushed_ = false;
};

// The replacement of several files as one set that a crash does not leave half done. The files
// are prepared one by one (each a PreparedReplacement: written, nothing replaced); the
// commit first checks that no file was changed by another program since it was read, waits
// until every file is on the disk, then writes a small journal of the set's temporary and final names into each folder of the set's files and
// flushes it, renames the files over their targets in order, flushes their folders and removes
// the journals. A process killed between the first rename and the last leaves the journals, and
// finishInterruptedReplacements, run at the next start on any of those folders, renames the rest
// forward. A set of one file needs no journal.
class ReplacementSet {
public:
    ReplacementSet() = default;
    ReplacementSet(const ReplacementSet&) = delete;
    ReplacementSet& operator=(const ReplacementSet&) = delete;

    // Adds a prepared file. With an identity given, the commit writes nothing of the set when
    // the target has another identity than that (the one it had when read); a target removed
    // since is written anew, as nothing another program wrote is lost by that.
    void add(PreparedReplacement prepared, std::optional<FileIdentity> expected = std::nullopt);

    size_t size() const { return files_.size(); }
    const PreparedReplacement& operator[](size_t i) const { return files_[i].prepared; }

    // Replaces every file of the set. A target changed since it was read raises
    // ChangedSinceReadError and a journal that cannot be written raises IoError, both before any
    // file is replaced; a rename that fails raises PartialReplacementError. The set's temporary
    // files are removed whenever it fails.
    void commit();

private:
    struct Entry {
        PreparedReplacement prepared;
        std::optional<FileIdentity> expected;
    };
    std::vector<Entry> files_;
};

// A file of a set that another program changed after it was read, so the set was not written.
class ChangedSinceReadError : public IoError {
public:
    explicit ChangedSinceReadError(const std::string& file);
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// A rename of a set that failed after `renamed` files of the set had been replaced (those before
// it in the set's order); the message is the failed rename's.
class PartialReplacementError : public IoError {
public:
    PartialReplacementError(const std::string& message, size_t renamed)
        : IoError(message), renamed_(renamed)
    {
    }
    size_t renamed() const { return renamed_; }

private:
    size_t renamed_;
};

// Finishes what sets killed part way left in the folders, as the start-up does before any table
// of them is read: a set whose journal in one of the folders is whole is renamed forward (its
// temporary files were all written and flushed before it) and its journals removed; a journal
// cut short (killed while it was written, before any rename: its set stays as it was) and the
// temporary files that no journal lists are removed. A journal or temporary file held by a
// running write is left alone. Returns nothing when all is well, else a message naming the files
// of a set that could not be finished, as a temporary file of it was lost (its journals are
// removed once said).
std::string finishInterruptedReplacements(const std::vector<std::string>& folders);

// Flushes the folder's entries to the disk, making the renames into it durable. The files are
// already in place, so a folder that cannot be flushed is not a failed write and raises nothing.
void flushFolder(const std::string& folder);

// Replaces the file (name resolved) by the given bytes: one PreparedReplacement committed at once.
void writeFileAtomically(const std::string& path, std::string_view bytes,
                         LinkAtTarget link = LinkAtTarget::Follow);
void writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces,
                         LinkAtTarget link = LinkAtTarget::Follow);
void writeFileAtomically(const std::string& path, const ByteProducer& produce,
                         LinkAtTarget link = LinkAtTarget::Follow);

// Existence of a regular file (name resolved).
bool fileExists(const std::string& path);

// Existence of a folder.
bool folderExists(const std::string& path);

// Deletes the file (name resolved) if it exists. Raises IoError when it exists and stays.
void deleteFile(const std::string& path);

// The folder part of a path, with its trailing "/" ("" for a bare name).
std::string folderOf(const std::string& path);

// The last component of a path.
std::string fileNameOf(const std::string& path);

// The folder of the running executable, with a trailing "/".
std::string programFolder();

// The regular files of a folder, names only, in no particular order. Raises FileOpenError.
std::vector<std::string> listFolder(const std::string& folder);

}  // namespace os
