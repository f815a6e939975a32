// libgsf first: glib's headers name members "signals", which Qt defines as a keyword.
#include "records/OleContainer.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "data/FileErrors.h"
#include "data/FileTexts.h"

namespace {

// The static local runs gsf_init once, at the first call; the functions outside this namespace
// call this before any other use of libgsf.
void InitialiseGsf() {
  static const bool initialised = [] {
    gsf_init();
    return true;
  }();
  (void)initialised;
}

// Deleter for libgsf objects, which are reference-counted GObjects: a GsfPtr owns one reference
// and drops it, rather than freeing the memory itself.
struct GObjectUnref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// Takes over a GError: the message is copied before the error is freed, and the pointer is cleared
// so that it cannot be freed twice. A call that failed without setting an error gives `otherwise`.
QString TakeError(GError*& error, const QString& otherwise) {
  if (!error) return otherwise;
  QString text = QString::fromUtf8(error->message);
  g_error_free(error);
  error = nullptr;
  return text;
}

// The largest compound file read. An .xls template is a few tens of kilobytes; the compound
// file format itself allows 2 GB with the 512-byte sectors of Excel 97-2003 files, but the whole
// file is read into memory and copied twice, and a file beyond this size is no template.
constexpr off_t kMaxCompoundFileBytes = 32 * 1024 * 1024;

// The file at `path` for libgsf, when it is a regular file (a link followed) of a sane size; a
// FIFO would block the opening for good and a device would be read without end. It is opened
// without blocking and then checked, so that what is checked is what is read.
GsfPtr<GsfInput> OpenCompoundFile(const QString& path, QString* why) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *why = FileErrorText(errno);
    return nullptr;
  }
  struct stat info {};
  // The limit itself still passes: a file of 33,554,432 bytes is read, one a byte longer is
  // refused.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxCompoundFileBytes) {
    const int error = errno;
    *why = S_ISDIR(info.st_mode)                  ? FileErrorText(EISDIR)
           : !S_ISREG(info.st_mode)               ? FileTexts::kNotRegularFile.toString()
           : info.st_size > kMaxCompoundFileBytes ? FileErrorText(EFBIG)
                                                  : FileErrorText(error);
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Once this succeeds the stream owns the descriptor, so from then on fclose closes both.
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    *why = FileErrorText(errno);
    ::close(fd);
    return nullptr;
  }
  // libgsf closes the stream with its input.
  GsfPtr<GsfInput> input(gsf_input_stdio_new_FILE(name.constData(), file, FALSE));
  if (!input) {
    std::fclose(file);
    *why = FileErrorText(EIO);
  }
  return input;
}

// The top-level child of `infile` named `name`, ignoring case as compound files do.
GsfInput* ChildNamed(GsfInfile* infile, const QString& name) {
  // The first match ends the search, and the child comes back as a new reference that the caller
  // has to release.
  const int count = gsf_infile_num_children(infile);
  for (int i = 0; i < count; ++i) {
    const char* childName = gsf_infile_name_by_index(infile, i);
    if (childName && QString::fromUtf8(childName).compare(name, Qt::CaseInsensitive) == 0)
      return gsf_infile_child_by_index(infile, i);
  }
  return nullptr;
}

std::optional<QByteArray> ReadAll(GsfInput* input) {
  // An empty stream gives an empty array, while nullopt means that the size or the read failed.
  const gsf_off_t size = gsf_input_size(input);
  if (size < 0) return std::nullopt;
  QByteArray bytes(qsizetype(size), Qt::Uninitialized);
  if (size > 0 && !gsf_input_read(input, size_t(size), reinterpret_cast<guint8*>(bytes.data())))
    return std::nullopt;
  return bytes;
}

bool WriteAll(GsfOutput* output, const QByteArray& bytes) {
  return bytes.isEmpty() || gsf_output_write(output, size_t(bytes.size()),
                                             reinterpret_cast<const guint8*>(bytes.constData()));
}

// A storage's class id tells the kind of object it holds, and copying the children alone would
// lose it. When none can be read, true is answered and the copy goes on.
bool CopyClassId(GsfInfile* from, GsfOutfile* to) {
  guint8 clsid[16];
  if (GSF_IS_INFILE_MSOLE(from) && GSF_IS_OUTFILE_MSOLE(to) &&
      gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(from), clsid))
    return gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(to), clsid);
  return true;
}

// Copies the children of a storage, replacing one top-level stream when `replace` names it.
bool CopyStorage(GsfInfile* from, GsfOutfile* to, const QString* replace,
                 const QByteArray& contents, bool* replaced) {
  const int count = gsf_infile_num_children(from);
  for (int i = 0; i < count; ++i) {
    const char* name = gsf_infile_name_by_index(from, i);
    GsfPtr<GsfInput> child(gsf_infile_child_by_index(from, i));
    if (!name || !child) return false;
    // libgsf can present a plain stream as a GsfInfile too, with a child count of -1, so the type
    // alone does not tell. An empty storage has 0 children and still counts as a storage.
    const bool isStorage =
        GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
    GsfPtr<GsfOutput> out(gsf_outfile_new_child(to, name, isStorage));
    if (!out) return false;
    bool ok = true;
    if (isStorage) {
      // Nested storages are copied with no name to replace, so a stream of the same name deeper
      // down keeps its contents, and the null `replaced` is never written through.
      ok = CopyClassId(GSF_INFILE(child.get()), GSF_OUTFILE(out.get())) &&
           CopyStorage(GSF_INFILE(child.get()), GSF_OUTFILE(out.get()), nullptr, {}, nullptr);
    } else if (replace && QString::fromUtf8(name).compare(*replace, Qt::CaseInsensitive) == 0) {
      ok = WriteAll(out.get(), contents);
      *replaced = true;
    } else {
      const auto bytes = ReadAll(child.get());
      ok = bytes && WriteAll(out.get(), *bytes);
    }
    // Closing comes first in the test so that it also happens when the copy failed.
    if (!gsf_output_close(out.get()) || !ok) return false;
  }
  return true;
}

// Copies the buffer, because it belongs to the memory output and goes away with it.
QByteArray TakeBytes(GsfOutput* memory) {
  const gsf_off_t size = gsf_output_size(memory);
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  if (size <= 0 || !bytes) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
}

}  // namespace

OleStream ReadOleStream(const QString& path, const QString& streamName) {
  InitialiseGsf();
  OleStream result;
  GsfPtr<GsfInput> input = OpenCompoundFile(path, &result.why);
  if (!input) {
    // Set only when the file could not be opened for reading; one that opens but is no compound
    // file, or lacks the stream, gives just `why`.
    result.unreadable = true;
    return result;
  }
  GError* error = nullptr;
  GsfPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
  if (!ole) {
    result.why = TakeError(error, QStringLiteral("The file is not an OLE2 compound file."));
    return result;
  }
  GsfPtr<GsfInput> stream(ChildNamed(ole.get(), streamName));
  if (!stream) {
    result.why = QStringLiteral("The file has no %1 stream.").arg(streamName);
    return result;
  }
  result.bytes = ReadAll(stream.get());
  if (!result.bytes) result.why = QStringLiteral("The %1 stream cannot be read.").arg(streamName);
  return result;
}

// Rebuilds the whole compound file in memory with one stream exchanged and returns the new bytes;
// the file at `path` is only read. On failure the array is empty and `why` has the reason.
QByteArray ReplaceOleStream(const QString& path, const QString& streamName,
                            const QByteArray& contents, QString* why) {
  InitialiseGsf();
  GsfPtr<GsfInput> input = OpenCompoundFile(path, why);
  if (!input) return {};
  GError* error = nullptr;
  GsfPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
  if (!ole) {
    *why = TakeError(error, QStringLiteral("The file is not an OLE2 compound file."));
    return {};
  }
  GsfPtr<GsfOutput> memory(gsf_output_memory_new());
  bool replaced = false;
  bool ok = false;
  {
    GsfPtr<GsfOutfile> out(gsf_outfile_msole_new(memory.get()));
    ok = out && CopyClassId(ole.get(), out.get()) &&
         CopyStorage(ole.get(), out.get(), &streamName, contents, &replaced);
    // Closing the root writes the allocation tables and the directory into `memory`, so the bytes
    // are complete only after it. `ok` stands last so that the root is closed after a failed copy
    // too.
    if (out) ok = gsf_output_close(GSF_OUTPUT(out.get())) && ok;
  }
  // A copy can succeed without meeting the stream, so `replaced` is checked as well; a missing
  // stream is not added.
  if (!ok || !replaced) {
    *why = replaced ? QStringLiteral("The compound file cannot be copied.")
                    : QStringLiteral("The file has no %1 stream.").arg(streamName);
    return {};
  }
  QByteArray bytes = TakeBytes(memory.get());
  return bytes;
}

// Writes the streams as top-level children in the order given. A failure skips the rest, but the
// root is still closed, and the result is then empty with a reason in `why`.
QByteArray NewOleFile(const std::vector<std::pair<QString, QByteArray>>& streams, QString* why) {
  InitialiseGsf();
  GsfPtr<GsfOutput> memory(gsf_output_memory_new());
  bool ok = false;
  {
    GsfPtr<GsfOutfile> out(gsf_outfile_msole_new(memory.get()));
    ok = bool(out);
    for (const auto& [name, bytes] : streams) {
      if (!ok) break;
      GsfPtr<GsfOutput> child(gsf_outfile_new_child(out.get(), name.toUtf8().constData(), FALSE));
      ok = child && WriteAll(child.get(), bytes) && gsf_output_close(child.get());
    }
    if (out) ok = gsf_output_close(GSF_OUTPUT(out.get())) && ok;
  }
  if (!ok) {
    *why = QStringLiteral("The compound file cannot be written.");
    return {};
  }
  QByteArray bytes = TakeBytes(memory.get());
  return bytes;
}
