#include "draws/publish.h"

#include <cstdio>
#include <cstring>

#include "draws/messages.h"
#include "draws/shown_text.h"
#include "platform/named_files.h"
#include "platform/platform.h"

namespace draws {

namespace {

std::string systemWords(int error) { return std::strerror(error); }

// The folder part of the path as it was given, "." for a bare name. Split
// where the system splits it (on Windows at either slash), on the bytes
// themselves: a name in any letters stays as the user typed it.
std::string directoryOf(const std::string& target) {
  const size_t start = platform::fileNameStart(target.c_str());
  return start == 0 ? std::string(".") : target.substr(0, start);
}

// What the claim found at the name, as an outcome: written when the file may
// be made there.
WriteResult outcomeOfClaim(const platform::OutputClaim& claim, bool replace) {
  switch (claim.kind) {
    case platform::FileKind::missing:
      return {WriteOutcome::written, {}, claim.kind};
    case platform::FileKind::regular:
      // Not to be replaced, it is only there; to be replaced, it must be free.
      if (!replace) return {WriteOutcome::exists, {}, claim.kind};
      if (claim.error != 0) return {WriteOutcome::failed, systemWords(claim.error), claim.kind};
      if (claim.inUse) return {WriteOutcome::inUse, {}, claim.kind};
      return {WriteOutcome::written, {}, claim.kind};
    default:
      if (claim.error != 0) return {WriteOutcome::failed, systemWords(claim.error), claim.kind};
      return {WriteOutcome::notAFile, {}, claim.kind};
  }
}

}  // namespace

WriteResult lookAtOutput(const std::string& path, bool replace) {
  platform::OutputClaim claim = platform::claimOutput(path.c_str());
  const WriteResult result = outcomeOfClaim(claim, replace);
  platform::closeClaim(claim);
  return result;
}

WriteResult publishFile(const std::string& path, bool replace,
                        const std::function<int(const platform::NewFile&)>& writeContent) {
  // The old file is held from here until its successor has its name, so that
  // lottery-digits cannot start its count on it meanwhile.
  platform::OutputClaim claim = platform::claimOutput(path.c_str());
  const WriteResult looked = outcomeOfClaim(claim, replace);
  if (looked.outcome != WriteOutcome::written) {
    platform::closeClaim(claim);
    return looked;
  }
  const bool replacing = claim.kind == platform::FileKind::regular;
  const std::string directory = directoryOf(path);
  platform::NewFile file = platform::createNewFile(directory.c_str());
  if (file.handle == platform::kNoHandle) {
    platform::closeClaim(claim);
    return {WriteOutcome::failed, systemWords(file.error), claim.kind};
  }
  int error = writeContent(file);
  // The replaced file's permissions stay with its name: a file kept private
  // stays private.
  if (error == 0 && replacing) error = platform::setNewFileMode(file, claim.mode);
  // On the device before it takes the name: a power cut just after the naming
  // must not leave an empty or partial file under the name.
  if (error == 0) error = platform::storeNewFile(file);
  if (error != 0) {
    platform::abandonNewFile(file);
    platform::closeClaim(claim);
    return {WriteOutcome::failed, systemWords(error), claim.kind};
  }
  // A name that was free when looked at is taken only if it still is.
  const platform::NamingResult naming = platform::nameNewFile(file, path.c_str(), replacing);
  platform::closeClaim(claim);
  if (naming.naming == platform::Naming::exists) return {WriteOutcome::exists, {}, platform::FileKind::regular};
  if (naming.naming == platform::Naming::failed) {
    return {WriteOutcome::failed, systemWords(naming.error), claim.kind};
  }
  // The new name itself is kept by its directory. The file is whole and in
  // place by now; should the directory not be stored, it is still there to be
  // used, so that is not reported as a failed write.
  platform::storeOnDevice(directory.c_str());
  return {WriteOutcome::written, {}, platform::FileKind::regular};
}

WriteResult writeWholeFile(const std::string& path, const std::string& text, bool replace) {
  return publishFile(path, replace, [&text](const platform::NewFile& file) {
    return platform::writeNewFile(file, text.data(), text.size());
  });
}

std::string beginningOf(const std::string& path, size_t most) {
  const platform::ReadingFile opened = platform::openRegularForReading(path.c_str());
  if (opened.file == nullptr) return {};
  std::string beginning(most, '\0');
  beginning.resize(std::fread(beginning.data(), 1, most, opened.file));
  std::fclose(opened.file);
  return beginning;
}

std::string describeWriteResult(const std::string& path, const WriteResult& result) {
  const std::string name = shownName(path);
  switch (result.outcome) {
    case WriteOutcome::written:
      break;
    case WriteOutcome::exists:
      return formatText(_("%s is there already; give --force to replace it"), name.c_str());
    case WriteOutcome::notAFile:
      if (result.kind == platform::FileKind::symbolicLink) {
        return formatText(_("cannot write %s: it is a symbolic link; lottery-draws replaces only a regular file, "
                            "so name the file itself"),
                          name.c_str());
      }
      return formatText(_("cannot write %s: it is %s, not a regular file"), name.c_str(),
                        describeKind(result.kind).c_str());
    case WriteOutcome::inUse:
      return formatText(_("cannot replace %s: it is in use by another program (lottery-digits, say); try again "
                          "once it has ended"),
                        name.c_str());
    case WriteOutcome::failed:
      return formatText(_("cannot write %s: %s"), name.c_str(), result.failure.c_str());
  }
  return {};
}

}  // namespace draws
