#pragma once
// Small files beside the game's data: settings text files the player may edit, screenshots,
// generated pictures. Reading refuses anything that is not a small regular file before reading
// a byte of it (a FIFO, a device, a link to /dev/zero, a huge sparse file), and writing goes
// through a freshly made temporary file in the same folder that is renamed over the target, so
// a reader never sees half a file, a planted link is never followed, and every failed write or
// close is reported.
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace engine {

enum class SideFileRead {
    ABSENT,   // no file of that name: the caller's defaults, without a word
    READ,     // `text` holds the whole file
    REFUSED,  // not a regular file, too large, or unreadable: `why` says which
};

// Reads the whole file at `path` if it is a regular file of at most `maxBytes` bytes.
SideFileRead readSideFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why);

// readSideFile for a settings file the game does without when it must: true with `text` when
// it was read. False when there is none, without a word, and when it is refused, with one log
// line: "<logPrefix>cannot read <path> (<why>); <fallback>".
bool readSettingsText(const std::string& path, size_t maxBytes, std::string& text, const char* logPrefix,
                      const char* fallback);

// Replaces the file at `path` with `size` bytes. False with `why` set when any step fails; the
// old file is then left as it was and no temporary file stays behind.
bool writeSideFile(const std::string& path, const void* data, size_t size, std::string& why);

// The folder that holds the file at `path`: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);

// The mode new files get: read-write for the owner, readable by the rest, less what the umask
// takes away. Group and others never get write permission, whatever the umask.
mode_t sideFileMode();

// mkdir -p with `mode` for each folder it makes (0700 for private data, 0755 for pictures):
// unlike a default of 0777 less the umask, never writable by others under umask 000. True when
// the folder exists afterwards.
bool makeFolders(const std::string& path, mode_t mode);

// A free name to move a damaged file at `path` aside to: "<path>.corrupt-<local time>", with
// "-2", "-3" ... after it when that is taken (a name that exists as anything, a dangling link
// included, is taken).
std::string corruptAsideName(const std::string& path);

// The folder for temporary files: $TMPDIR when it names an existing folder, otherwise /tmp.
std::string temporaryFolder();

// `bytes` with everything but printable ASCII written as \xNN (and a backslash as \\), for
// echoing text from a file into a log line without sending terminal escapes. A `quote` given
// (the ' round a value in the line) is written with a backslash before it.
std::string printableBytes(const std::string& bytes, size_t maxBytes = 40, char quote = '\0');

// `text` without a UTF-8 byte-order mark at its start (editors on some systems write one).
std::string withoutByteOrderMark(const std::string& text);

}  // namespace engine
