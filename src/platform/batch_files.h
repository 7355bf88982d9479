#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "platform/batch_stops.h"

namespace torvex {

// The batch input: a file, or standard input for "-". Its UTF-8 is read as PC
// text: a character the PC character set lacks, a NUL, or a byte that is not
// UTF-8, becomes a lacked character (code 0 and what it was, see
// AppendLackedCharacter); a byte order mark at the start is dropped. Throws
// FatalError naming the file when it cannot be opened or read.
class BatchInputFile : public ByteSource {
 public:
  explicit BatchInputFile(const std::string& path);
  ~BatchInputFile() override;
  BatchInputFile(const BatchInputFile&) = delete;
  BatchInputFile& operator=(const BatchInputFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  bool Fill();                                             // more raw bytes; false at the end
  std::size_t TakeLacked(char* buffer, std::size_t size);  // of a lacked character

  std::string name_;
  int fd_ = -1;
  bool ownFd_ = false;
  std::vector<unsigned char> raw_ = std::vector<unsigned char>(1 << 16);
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool started_ = false;  // past the place of a byte order mark
  std::string lacked_;    // a lacked character's bytes still to be given
  std::size_t lackedAt_ = 0;
};

// How the text of a batch output is written: the files' UTF-8 (every PC
// code its glyph but the line and page ends), and on a terminal with the
// other control characters shown; or, for the messages, every control but
// LF shown, whatever the descriptor is.
enum class BatchText { kOutput, kMessages };

// A batch output: standard output for "-", or the file the path leads to
// (through symbolic links, which stay), written as UTF-8. A plain file (or
// one not there yet) is written under a temporary name beside it and takes
// its place only at Commit, with the mode and owner of the file it replaces,
// so a run that stops (a failure, or a stop signal `stops` is told of)
// leaves the old file, or none, and never half a file. Where the temporary
// cannot take the file's place (a second hard link, another owner, a
// directory the user may not write in), Commit copies it into the file once
// the room for it is sure; a copy or a rename that fails leaves the file as
// it was, and the whole new output in the temporary, which the message
// names. A stop signal during Commit waits for it to end. Anything else (a
// device, a pipe, the program's own standard output) is written in place. A
// file the user may not write is refused. Throws FatalError naming the output
// when it cannot be written.
class BatchOutputFile : public ByteSink {
 public:
  explicit BatchOutputFile(const std::string& path, BatchStops* stops = nullptr);
  // An open descriptor written in place; `name` is what messages call it
  // ("standard error").
  BatchOutputFile(int fd, std::string name, BatchText text = BatchText::kOutput);
  ~BatchOutputFile() override;  // an output not committed is removed
  BatchOutputFile(const BatchOutputFile&) = delete;
  BatchOutputFile& operator=(const BatchOutputFile&) = delete;

  void Write(std::string_view bytes) override;
  void Commit();

 private:
  void OpenInPlace(const std::string& path);
  void OpenTemporary(const std::string& target, const struct stat* existing);
  void KeepModeAndOwner(const struct stat& existing);
  int CopyOver(bool& touched);

  std::string path_;  // the file a temporary takes the place of
  std::string name_;
  std::string temporary_;  // empty when written in place
  int fd_ = -1;
  bool ownFd_ = false;
  bool copyAtCommit_ = false;  // the temporary copied into the file, not renamed
  bool terminal_ = false;
  BatchText text_ = BatchText::kOutput;
  BatchStops* stops_ = nullptr;
};

// The threads a batch run takes unless told: the processors this process may
// run on (its affinity), as many of them as a limit of its address space
// leaves room for (a thread's stack and its share of the parts in hand), at
// least 1.
int DefaultBatchJobs();

}  // namespace torvex
