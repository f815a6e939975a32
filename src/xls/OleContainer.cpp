// libgsf first: glib's headers name members "signals", which Qt defines as a keyword.
#include "xls/OleContainer.h"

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
#include <optional>

namespace {

void InitialiseGsf() {
  static const bool initialised = [] {
    gsf_init();
    return true;
  }();
  (void)initialised;
}

struct GObjectUnref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// The largest compound file read. An .xls template is a few tens of kilobytes; the compound
// file format itself allows 2 GB with the 512-byte sectors of Excel 97-2003 files, but the whole
// file is read into memory and copied twice, and a file beyond this size is no template.
constexpr off_t kMaxCompoundFileBytes = 32 * 1024 * 1024;

// The file at `path` for libgsf, when it is a regular file (a link followed) of a sane size; a
// FIFO would block the opening for good and a device would be read without end. It is opened
// without blocking and then checked, so that what is checked is what is read.
GsfPtr<GsfInput> OpenCompoundFile(const QString& path, XlsFailure* failure) {
  const auto systemError = [failure](int error) {
    *failure = {XlsFailureKind::FileUnreadable, error};
  };
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    systemError(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxCompoundFileBytes) {
    const int error = errno;
    if (S_ISDIR(info.st_mode))
      systemError(EISDIR);
    else if (!S_ISREG(info.st_mode))
      *failure = {XlsFailureKind::NotRegularFile, 0};
    else
      systemError(info.st_size > kMaxCompoundFileBytes ? EFBIG : error);
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    systemError(errno);
    ::close(fd);
    return nullptr;
  }
  // libgsf closes the stream with its input.
  GsfPtr<GsfInput> input(gsf_input_stdio_new_FILE(name.constData(), file, FALSE));
  if (!input) {
    std::fclose(file);
    systemError(EIO);
  }
  return input;
}

// The compound file at `path`, opened as a tree of storages and streams.
GsfPtr<GsfInfile> OpenStorage(const QString& path, XlsFailure* failure) {
  GsfPtr<GsfInput> input = OpenCompoundFile(path, failure);
  if (!input) return nullptr;
  // Its own words on what is wrong with the file are of no use to the operator.
  GError* error = nullptr;
  GsfPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
  if (error) g_error_free(error);
  if (!ole) *failure = {XlsFailureKind::NotCompoundFile, 0};
  return ole;
}

// The top-level child of `infile` named `name`, ignoring case as compound files do.
GsfInput* ChildNamed(GsfInfile* infile, const QString& name) {
  const int count = gsf_infile_num_children(infile);
  for (int i = 0; i < count; ++i) {
    const char* childName = gsf_infile_name_by_index(infile, i);
    if (childName && QString::fromUtf8(childName).compare(name, Qt::CaseInsensitive) == 0)
      return gsf_infile_child_by_index(infile, i);
  }
  return nullptr;
}

std::optional<QByteArray> ReadAll(GsfInput* input) {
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
    const bool isStorage =
        GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
    GsfPtr<GsfOutput> out(gsf_outfile_new_child(to, name, isStorage));
    if (!out) return false;
    bool ok = true;
    if (isStorage) {
      ok = CopyClassId(GSF_INFILE(child.get()), GSF_OUTFILE(out.get())) &&
           CopyStorage(GSF_INFILE(child.get()), GSF_OUTFILE(out.get()), nullptr, {}, nullptr);
    } else if (replace && QString::fromUtf8(name).compare(*replace, Qt::CaseInsensitive) == 0) {
      ok = WriteAll(out.get(), contents);
      *replaced = true;
    } else {
      const auto bytes = ReadAll(child.get());
      ok = bytes && WriteAll(out.get(), *bytes);
    }
    if (!gsf_output_close(out.get()) || !ok) return false;
  }
  return true;
}

QByteArray TakeBytes(GsfOutput* memory) {
  const gsf_off_t size = gsf_output_size(memory);
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  if (size <= 0 || !bytes) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
}

}  // namespace

XlsBytes ReadOleStream(const QString& path, const QString& streamName) {
  InitialiseGsf();
  XlsBytes result;
  GsfPtr<GsfInfile> ole = OpenStorage(path, &result.failure);
  if (!ole) return result;
  GsfPtr<GsfInput> stream(ChildNamed(ole.get(), streamName));
  if (!stream) return XlsFailed(XlsFailureKind::NoSuchStream);
  std::optional<QByteArray> bytes = ReadAll(stream.get());
  if (!bytes) return XlsFailed(XlsFailureKind::StreamUnreadable);
  result.bytes = std::move(*bytes);
  return result;
}

XlsBytes ReplaceOleStream(const QString& path, const QString& streamName,
                          const QByteArray& contents) {
  InitialiseGsf();
  XlsBytes result;
  GsfPtr<GsfInfile> ole = OpenStorage(path, &result.failure);
  if (!ole) return result;
  GsfPtr<GsfOutput> memory(gsf_output_memory_new());
  bool replaced = false;
  bool ok = false;
  {
    GsfPtr<GsfOutfile> out(gsf_outfile_msole_new(memory.get()));
    ok = out && CopyClassId(ole.get(), out.get()) &&
         CopyStorage(ole.get(), out.get(), &streamName, contents, &replaced);
    if (out) ok = gsf_output_close(GSF_OUTPUT(out.get())) && ok;
  }
  if (!ok || !replaced)
    return XlsFailed(replaced ? XlsFailureKind::CopyFailed : XlsFailureKind::NoSuchStream);
  result.bytes = TakeBytes(memory.get());
  if (result.bytes.isEmpty()) return XlsFailed(XlsFailureKind::CopyFailed);
  return result;
}

XlsBytes NewOleFile(const std::vector<std::pair<QString, QByteArray>>& streams) {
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
  QByteArray bytes = ok ? TakeBytes(memory.get()) : QByteArray();
  if (bytes.isEmpty()) return XlsFailed(XlsFailureKind::WriteFailed);
  return {bytes, {}};
}
