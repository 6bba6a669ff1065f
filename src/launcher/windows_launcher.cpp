// The portable folder's veltaro.exe: a 32-bit program without Qt, so that it starts on every
// Windows, which starts the program this Windows runs — x64\veltaro.exe (Qt 6) on 64-bit
// Windows 10 and 11, x86\veltaro.exe (Qt 5) on Windows 7, 8 and 8.1 and on 32-bit Windows —
// with the same command line, and ends with its exit code.
#include <windows.h>

#include <string>

namespace {

// Windows' own version: GetVersionEx answers what the manifest admits to.
bool AtLeastWindows10() {
  using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return false;
  auto get = reinterpret_cast<RtlGetVersion>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (get == nullptr) return false;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return get(&version) == 0 && version.dwMajorVersion >= 10;
}

bool On64BitWindows() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// The command line after the launcher's own name, as Windows parses it: quoted or up to a space.
const wchar_t* Arguments() {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  }
  return line;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Started from a console, the program writes its --help and --version there: it attaches to
  // its parent's console, which is then this one's.
  AttachConsole(ATTACH_PARENT_PROCESS);
  std::wstring folder(MAX_PATH, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
  while (length == folder.size()) {
    folder.resize(folder.size() * 2);
    length = GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
  }
  folder.resize(length);
  folder.erase(folder.find_last_of(L'\\') + 1);
  const std::wstring program =
      folder + (On64BitWindows() && AtLeastWindows10() ? L"x64\\veltaro.exe" : L"x86\\veltaro.exe");
  std::wstring line = L"\"" + program + L"\"" + Arguments();

  // Its standard streams are this one's: a pipe or file it was started with, or the console.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  if (startup.hStdOutput != nullptr || startup.hStdError != nullptr)
    startup.dwFlags |= STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    const std::wstring message = L"Не удалось запустить программу " + program +
                                 L".\nПроверьте, что папка распакована из архива целиком.";
    MessageBoxW(nullptr, message.c_str(), L"Велтаро", MB_OK | MB_ICONERROR);
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
