// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Platform.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// The predefined roots are sign-extended 32-bit values in a 64-bit HKEY, not
// the plain numbers the platform's own type holds.
HKEY toHkey(Hkey key)
{
    return key == HkeyLocalMachine ? HKEY_LOCAL_MACHINE : reinterpret_cast<HKEY>(key);
}

// applicationName, when given, is the file started, whatever the command
// line says; without it the system takes the program from the command line.
bool createProcess(const char *applicationName, std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The system's reason, as the errc value callers compare with where there is
// one (see Platform.h), else in the system's own words.
std::error_code windowsError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: // CreateHardLinkW on FAT
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_TOO_MANY_LINKS:
        return std::make_error_code(std::errc::operation_not_supported);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_ACCESS_DENIED:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_LOCK_VIOLATION:
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    default:
        return {static_cast<int>(error), std::system_category()};
    }
}

std::error_code lastError()
{
    return windowsError(GetLastError());
}

class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) { }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (valid())
            CloseHandle(m_handle);
    }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE get() const { return m_handle; }
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

private:
    HANDLE m_handle;
};

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION &info)
{
    return {info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
            (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
            static_cast<std::int64_t>((std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32)
                                      | info.ftLastWriteTime.dwLowDateTime)};
}

// A command line as the C runtime of the program started splits it again:
// each argument in quotes, with the backslashes before a quote doubled.
std::wstring commandLine(const std::vector<std::wstring> &args)
{
    std::wstring line;
    for (const std::wstring &arg : args) {
        if (!line.empty())
            line += L' ';
        line += L'"';
        std::size_t backslashes = 0;
        for (wchar_t c : arg) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, L'\\');
        line += L'"';
    }
    return line;
}

std::wstring wide(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

} // namespace

long RegOpenKeyExA(Hkey root, const char *subKey, Dword options, Dword access, Hkey *result)
{
    HKEY opened = nullptr;
    const LONG status = ::RegOpenKeyExA(toHkey(root), subKey, options, access, &opened);
    *result = reinterpret_cast<Hkey>(opened);
    return status;
}

long RegQueryValueExA(Hkey key, const char *valueName, Dword *reserved, Dword *type, unsigned char *data,
                      Dword *size)
{
    static_assert(sizeof(DWORD) == sizeof(Dword));
    return ::RegQueryValueExA(toHkey(key), valueName, reinterpret_cast<DWORD *>(reserved),
                              reinterpret_cast<DWORD *>(type), data, reinterpret_cast<DWORD *>(size));
}

long RegCloseKey(Hkey key)
{
    return ::RegCloseKey(toHkey(key));
}

bool startProgram(const std::string &path)
{
    // File names cannot hold quotes, so quoting keeps the program's own
    // argument 0 whole.
    return createProcess(path.c_str(), '"' + path + '"');
}

bool startCommandLine(const std::string &commandLine)
{
    return createProcess(nullptr, commandLine);
}

bool isNormalFile(const std::string &path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && !(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY));
}

bool isFile(const std::string &path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::error_code createNewFile(const std::filesystem::path &path)
{
    // The wide call, so that any name the file system holds can be made.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {static_cast<int>(GetLastError()), std::system_category()};
    CloseHandle(file);
    return {};
}

std::error_code linkFile(const std::filesystem::path &existing, const std::filesystem::path &link)
{
    return CreateHardLinkW(link.c_str(), existing.c_str(), nullptr) ? std::error_code() : lastError();
}

std::error_code renameNoReplace(const std::filesystem::path &from, const std::filesystem::path &to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when to exists.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? std::error_code() : lastError();
}

std::error_code replaceFile(const std::filesystem::path &from, const std::filesystem::path &to)
{
    constexpr DWORD Flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExW(from.c_str(), to.c_str(), Flags))
        return {};
    const std::error_code refused = lastError();
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (refused != std::errc::permission_denied || attributes == INVALID_FILE_ATTRIBUTES
        || !(attributes & FILE_ATTRIBUTE_READONLY))
        return refused;
    if (!SetFileAttributesW(to.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
        return refused;
    if (MoveFileExW(from.c_str(), to.c_str(), Flags))
        return {};
    const std::error_code error = lastError();
    SetFileAttributesW(to.c_str(), attributes);
    return error;
}

std::error_code finishFile(const std::filesystem::path &path, std::filesystem::perms perms)
{
    // Flushing needs write access, which the read-only mark takes away: the
    // mark comes last. Attributes live in the directory entry, which NTFS
    // keeps in its journal.
    {
        const Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() || !FlushFileBuffers(file.get()))
            return lastError();
    }
    std::error_code error;
    std::filesystem::permissions(path, perms, error);
    return error;
}

std::error_code syncFolder(const std::filesystem::path &)
{
    // Windows gives ordinary users no flush of a folder; NTFS keeps the
    // changes of names in its journal, and the renames here are made with
    // MOVEFILE_WRITE_THROUGH, which returns once they are on the disk.
    return {};
}

std::error_code identify(const std::filesystem::path &path, FileIdentity &identity)
{
    const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &info))
        return lastError();
    identity = identityOf(info);
    return {};
}

// A lock on a part of the file locks that part against reading, too: the
// byte locked lies far beyond the end of any file the program reads.
constexpr DWORD LockedByteHigh = 0x40000000;

std::error_code LockedFile::open(const std::filesystem::path &path)
{
    close();
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return lastError();
    OVERLAPPED at{};
    at.OffsetHigh = LockedByteHigh;
    if (!LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return lastError();
    m_handle = reinterpret_cast<std::intptr_t>(file.release());
    return {};
}

std::error_code LockedFile::identify(FileIdentity &identity) const
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handleOf(m_handle), &info))
        return lastError();
    identity = identityOf(info);
    return {};
}

void LockedFile::close()
{
    // Closing the handle gives up its locks.
    if (m_handle != -1)
        CloseHandle(handleOf(std::exchange(m_handle, -1)));
}

std::filesystem::path runningProgram()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n < name.size()) {
            name.resize(n);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

ChildProcess::ChildProcess(const std::filesystem::path &program, const std::vector<std::string> &arguments,
                           const std::filesystem::path &folder)
{
    const auto fail = [](const char *what) { throw std::system_error(lastError(), what); };

    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 64 * 1024))
        fail("CreatePipe");
    Handle output(readEnd);
    const Handle input(writeEnd);
    if (!SetHandleInformation(output.get(), HANDLE_FLAG_INHERIT, 0))
        fail("SetHandleInformation");
    const Handle null(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inheritable, OPEN_EXISTING, 0, nullptr));
    if (!null.valid())
        fail("NUL");

    // The child inherits these two handles and no other.
    HANDLE inherited[] = {input.get(), null.get()};
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    auto *list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size))
        fail("InitializeProcThreadAttributeList");
    struct ListFreer {
        LPPROC_THREAD_ATTRIBUTE_LIST list;
        ~ListFreer() { DeleteProcThreadAttributeList(list); }
    } freer{list};
    if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited, nullptr,
                                   nullptr))
        fail("UpdateProcThreadAttribute");

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = null.get();
    startup.StartupInfo.hStdOutput = input.get();
    startup.StartupInfo.hStdError = null.get();
    startup.lpAttributeList = list;

    std::vector<std::wstring> args{program.wstring()};
    for (const std::string &argument : arguments)
        args.push_back(wide(argument));
    std::wstring line = commandLine(args);

    // The job ends the child when its last handle closes, which at the latest
    // is when this program ends; and a crash of the child ends it at once,
    // without the system's dialog about it.
    Handle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE
                                              | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (!job.valid() || !SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
        fail("job object");

    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that nothing of it runs outside.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, folder.c_str(),
                        &startup.StartupInfo, &started))
        fail("CreateProcessW");
    Handle process(started.hProcess);
    const Handle thread(started.hThread);
    if (!AssignProcessToJobObject(job.get(), process.get())) {
        const std::error_code error = lastError();
        TerminateProcess(process.get(), 1);
        throw std::system_error(error, "AssignProcessToJobObject");
    }
    ResumeThread(thread.get());
    m_process = reinterpret_cast<std::intptr_t>(process.release());
    m_output = reinterpret_cast<std::intptr_t>(output.release());
    m_job = reinterpret_cast<std::intptr_t>(job.release());
}

ChildProcess::~ChildProcess()
{
    if (!m_ended) {
        kill();
        wait();
    }
    CloseHandle(handleOf(m_output));
    CloseHandle(handleOf(m_job));
}

ChildProcess::Output ChildProcess::read(std::string &into, std::chrono::milliseconds silence)
{
    // An anonymous pipe cannot be waited on: it is looked at, and between
    // looks the wait is on the process, which ends it early when the child ends.
    const auto deadline = std::chrono::steady_clock::now() + silence;
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(handleOf(m_output), nullptr, 0, nullptr, &available, nullptr))
            return Output::End; // broken: the child closed its end
        if (available > 0) {
            char buffer[64 * 1024];
            DWORD got = 0;
            if (!ReadFile(handleOf(m_output), buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr))
                return Output::End;
            into.append(buffer, got);
            return Output::Data;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return Output::Silent;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        WaitForSingleObject(handleOf(m_process), static_cast<DWORD>(std::min<long long>(left + 1, 5)));
    }
}

void ChildProcess::kill()
{
    if (!m_ended && TerminateProcess(handleOf(m_process), 1))
        m_killed = true;
}

int ChildProcess::wait()
{
    if (m_ended)
        return -1;
    WaitForSingleObject(handleOf(m_process), INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(handleOf(m_process), &status);
    CloseHandle(handleOf(m_process));
    m_ended = true;
    // A crash ends a program with the exception's code, such as 0xC0000005.
    return m_killed || status >= 0xC0000000 ? -1 : static_cast<int>(status);
}

ReportOutput ReportOutput::take()
{
    HANDLE report = INVALID_HANDLE_VALUE;
    DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_OUTPUT_HANDLE), GetCurrentProcess(), &report, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    // The C library's stream closes its own handle for the null device.
    std::freopen("NUL", "w", stdout);
    return ReportOutput(reinterpret_cast<std::intptr_t>(report));
}

bool ReportOutput::write(const char *data, std::size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
        if (!WriteFile(handleOf(m_handle), data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

std::optional<std::string> codePageToUtf8(unsigned codePage, std::string_view bytes)
{
    if (bytes.empty())
        return std::string();
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), n);
    const int m = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), n, nullptr, 0, nullptr, nullptr);
    if (m <= 0)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

bool displayNamed()
{
    return true;
}

void unsetEnvironmentVariable(const char *name)
{
    // The C library keeps its own copy, which is what libraries read;
    // "NAME=" takes the variable out of it.
    _putenv((std::string(name) + "=").c_str());
    SetEnvironmentVariableA(name, nullptr);
}

} // namespace platform
