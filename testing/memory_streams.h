// In-memory stand-ins for the console and the file system, for tests, the
// fuzzer and the benchmarks: a whole run without touching the process's own
// streams, with failures on demand. Not part of the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/byte_stream.h"
#include "io/failure.h"
#include "io/process_streams.h"

namespace trivelandoram {

// Gives `data` in reads of at most `chunk` bytes (1 acts like a terminal that
// delivers each byte as it is typed), then the end of input, or a failure.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string data, std::size_t chunk = std::numeric_limits<std::size_t>::max())
      : data_(std::move(data)), chunk_(chunk) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    ++reads;
    if (position_ == data_.size() && !fail_reason.empty()) throw Failure(kConsoleInput, fail_reason);
    std::size_t n = std::min({capacity, chunk_, data_.size() - position_});
    if (terminal) {
      if (position_ < data_.size() && data_[position_] == kCtrlD) {
        ++position_;
        return 0;
      }
      n = std::min(n, data_.find(kCtrlD, position_) - position_);
    }
    std::copy_n(data_.data() + position_, n, buffer);
    position_ += n;
    return n;
  }

  // The source as a platform would describe it.
  InputFacts facts() const { return terminal ? kTerminalInput : kPipeOrFileInput; }

  std::size_t consumed() const { return position_; }

  static constexpr char kCtrlD = '\x04';

  int reads = 0;
  std::string fail_reason;  // thrown at the end of the data instead of ending
  // A terminal: each Ctrl-D (0x04) in the data is a key that ends one read
  // with nothing, and the input goes on after it.
  bool terminal = false;

 private:
  std::string data_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

// Keeps what is written. Takes at most `room` bytes, then fails with
// `fail_reason`, as a full disk does.
class MemorySink : public ByteSink {
 public:
  void write(std::string_view bytes) override {
    ++writes;
    offered += bytes.size();
    if (closed) throw Failure(subject, "written after close");
    if (bytes.size() > room - std::min(room, data.size())) {
      data.append(bytes.substr(0, room - std::min(room, data.size())));
      throw Failure(subject, fail_reason);
    }
    data.append(bytes);
    write_ends.push_back(data.size());
  }

  void close() override {
    if (closed) throw Failure(subject, "closed twice");
    closed = true;
    if (close_fails) throw Failure(subject, fail_reason);
  }

  std::string subject = "memory";
  std::string data;
  std::size_t room = std::numeric_limits<std::size_t>::max();
  std::string fail_reason = kDiskFull;
  bool close_fails = false;
  bool closed = false;
  int writes = 0;
  std::size_t offered = 0;  // bytes given to write(), taken or not
  std::vector<std::size_t> write_ends;  // the size of data after each write that succeeded
};

// Files in memory, by name. A file stays readable after its sink is gone.
class MemoryFiles : public FileOpener {
 public:
  std::unique_ptr<ByteSink> create(const TypedName& name) override {
    created.push_back(name.bytes);
    if (!refuse_reason.empty()) throw Failure(reportFileSubject(name.shown), refuse_reason);
    auto sink = std::make_shared<MemorySink>(prototype);
    sink->subject = reportFileSubject(name.shown);
    files[name.bytes] = sink;
    return std::make_unique<Handle>(sink);
  }

  const MemorySink* file(const std::string& name) const {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : found->second.get();
  }

  std::vector<std::string> created;
  std::map<std::string, std::shared_ptr<MemorySink>> files;
  MemorySink prototype;       // the room and failures every new file gets
  std::string refuse_reason;  // when set, create() fails with it

 private:
  class Handle : public ByteSink {
   public:
    explicit Handle(std::shared_ptr<MemorySink> sink) : sink_(std::move(sink)) {}
    void write(std::string_view bytes) override { sink_->write(bytes); }
    void close() override { sink_->close(); }

   private:
    std::shared_ptr<MemorySink> sink_;
  };
};

// Keeps every line written to standard error, and where a fresh line was
// asked for.
class MemoryErrors : public ErrorWriter {
 public:
  void writeLine(std::string_view utf8) noexcept override { lines.emplace_back(utf8); }
  void startFreshLine() noexcept override { fresh_lines.push_back(lines.size()); }

  std::vector<std::string> lines;
  std::vector<std::size_t> fresh_lines;  // for each one asked for, the lines written before it
};

// A whole process in memory: its standard streams and files, kept here and
// lent to each ProcessStreams made of them. No copying allowed.
class MemoryProcess {
 public:
  explicit MemoryProcess(std::string input) : input(std::move(input)) {}
  MemoryProcess(const MemoryProcess&) = delete;
  MemoryProcess& operator=(const MemoryProcess&) = delete;

  // The streams, as a platform binds them for `choice` and `audience` (noted
  // in `chosen` and `audience`).
  ProcessStreams streams(EncodingChoice choice, Audience for_whom) {
    chosen = choice;
    audience = for_whom;
    ProcessStreams process;
    process.input = std::make_unique<LentSource>(this->input);
    process.input_facts = this->input.facts();
    process.output = std::make_unique<LentSink>(output);
    process.files = std::make_unique<LentFiles>(files);
    process.errors = std::make_unique<LentErrors>(errors);
    process.language = language;
    return process;
  }

  MemorySource input;
  MemorySink output;
  MemoryFiles files;
  MemoryErrors errors;
  Language language = Language::kEnglish;
  std::optional<EncodingChoice> chosen;
  std::optional<Audience> audience;

 private:
  class LentSource : public ByteSource {
   public:
    explicit LentSource(ByteSource& source) : source_(source) {}
    std::size_t read(char* buffer, std::size_t capacity) override { return source_.read(buffer, capacity); }

   private:
    ByteSource& source_;
  };
  class LentSink : public ByteSink {
   public:
    explicit LentSink(ByteSink& sink) : sink_(sink) {}
    void write(std::string_view bytes) override { sink_.write(bytes); }
    void close() override { sink_.close(); }

   private:
    ByteSink& sink_;
  };
  class LentFiles : public FileOpener {
   public:
    explicit LentFiles(FileOpener& files) : files_(files) {}
    std::unique_ptr<ByteSink> create(const TypedName& name) override { return files_.create(name); }

   private:
    FileOpener& files_;
  };
  class LentErrors : public ErrorWriter {
   public:
    explicit LentErrors(ErrorWriter& errors) : errors_(errors) {}
    void writeLine(std::string_view utf8) noexcept override { errors_.writeLine(utf8); }
    void startFreshLine() noexcept override { errors_.startFreshLine(); }

   private:
    ErrorWriter& errors_;
  };
};

}  // namespace trivelandoram
