#pragma once
// Files as the programs use them: whole-file reads, atomic replacement, names matched without
// regard to case, and the folder parts of paths. Paths are POSIX paths in UTF-8.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The path of the existing entry of the path's folder whose name equals the path's last component
// without regard to letter case (ASCII and Cyrillic); the exact spelling wins when it exists,
// otherwise the first such name in byte order.
// With no such entry the path is returned as given, so a new file is created under that spelling.
std::string resolveFileName(const std::string& path);

// Whole content of a file (name resolved). Raises FileOpenError naming the file.
std::string readWholeFile(const std::string& path);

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
// temporary file beside the target, with the target's permissions, flushes it to disk and holds
// it locked; commit() renames it over the target and flushes the folder. Until the commit the
// target stays as it was, and a replacement dropped without commit removes its temporary file.
// Both steps raise IoError naming the target; a failed step leaves the target as it was. A file
// this user may not write, or a folder in the target's place, is refused by the constructor.
// Temporary files that earlier writes left in the folder when they were killed are removed
// first.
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

    // Whether commit() flushes the folder itself, or leaves it to the caller, who commits a set
    // of files into their folders and then makes all the renames durable at once with
    // flushFolder, once per folder.
    enum class FolderFlush { Now, Later };
    void commit(FolderFlush flush = FolderFlush::Now);

private:
    std::string target_;
    std::string temporary_;  // empty once renamed or given up
    int lock_ = -1;          // holds the temporary file locked until its rename
};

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
