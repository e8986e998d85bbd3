#include "library/hook/previous_proc.h"

#if defined(__i386__)
// The procedure is called with the four arguments on a fresh stack frame;
// afterwards the stack pointer and EBX, ESI and EDI are put back from that
// frame, whatever the procedure popped or changed.
extern "C" LRESULT aurivo_call_keeping_stack(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
asm(R"(
    .text
    .globl _aurivo_call_keeping_stack
_aurivo_call_keeping_stack:
    pushl %ebp
    movl %esp, %ebp
    pushl %edi
    pushl %esi
    pushl %ebx
    subl $12, %esp
    pushl 24(%ebp)
    pushl 20(%ebp)
    pushl 16(%ebp)
    pushl 12(%ebp)
    movl 8(%ebp), %eax
    call *%eax
    leal -12(%ebp), %esp
    popl %ebx
    popl %esi
    popl %edi
    leave
    ret
)");
#endif

namespace aurivo {

bool IsDirectlyCallable(WNDPROC proc) {
  if (!proc) return false;
  MEMORY_BASIC_INFORMATION info{};
  if (::VirtualQuery(reinterpret_cast<const void*>(proc), &info, sizeof info) != sizeof info) return false;
  constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  return info.State == MEM_COMMIT && (info.Protect & kExecutable) != 0 && !(info.Protect & PAGE_GUARD);
}

LRESULT CallDirectly(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
#if defined(__i386__)
  return aurivo_call_keeping_stack(proc, window, message, wParam, lParam);
#else
  // One calling convention, which the system's own call does not guard
  // either.
  return proc(window, message, wParam, lParam);
#endif
}

}  // namespace aurivo
