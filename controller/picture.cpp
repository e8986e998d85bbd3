#include "controller/picture.h"

#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace aurivo {
namespace {

// The decoder reaches its codecs through COM, which must be started on the
// calling thread; a thread that already has it keeps it as it is.
class ComScope {
 public:
  ComScope() : result_(::CoInitialize(nullptr)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

[[noreturn]] void Fail(const char* name, const char* what) {
  throw std::runtime_error(std::string("The picture ") + name + " " + what);
}

}  // namespace

UniqueBitmap LoadPictureResource(HMODULE module, const char* name) {
  HRSRC info = ::FindResourceA(module, name, MAKEINTRESOURCEA(10));  // RT_RCDATA
  HGLOBAL loaded = info ? ::LoadResource(module, info) : nullptr;
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  DWORD size = info ? ::SizeofResource(module, info) : 0;
  if (!bytes || size == 0) Fail(name, "is not among the program's resources");

  // The stream needs memory of its own: resources are read-only.
  UniqueGlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, size));
  void* target = memory ? ::GlobalLock(memory.get()) : nullptr;
  if (!target) Fail(name, "does not fit into memory");
  std::memcpy(target, bytes, size);
  ::GlobalUnlock(memory.get());

  ComScope com;
  IStream* rawStream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(memory.get(), TRUE, &rawStream))) Fail(name, "cannot be read");
  memory.release();  // the stream frees it now
  ComRef<IStream> stream(rawStream);

  IPicture* rawPicture = nullptr;
  if (FAILED(::OleLoadPicture(stream.get(), static_cast<LONG>(size), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&rawPicture))) ||
      !rawPicture)
    Fail(name, "cannot be decoded");
  ComRef<IPicture> picture(rawPicture);

  SHORT type = PICTYPE_UNINITIALIZED;
  OLE_HANDLE handle = 0;
  if (FAILED(picture.get()->get_Type(&type)) || type != PICTYPE_BITMAP ||
      FAILED(picture.get()->get_Handle(&handle)) || handle == 0)
    Fail(name, "is not a bitmap picture");
  // The decoded bitmap belongs to the picture object, which goes now.
  UniqueBitmap copy(static_cast<HBITMAP>(::CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!copy) Fail(name, "cannot be copied");
  return copy;
}

}  // namespace aurivo
