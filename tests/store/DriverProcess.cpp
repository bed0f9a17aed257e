#include "DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

DriverProcess::DriverProcess(const std::filesystem::path &phoneBook)
{
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execl(ORLAVIN_DRIVER, ORLAVIN_DRIVER, phoneBook.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    m_in = in[1];
    m_out = out[0];
    // A driver that died must not take the test down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess()
{
    if (m_in >= 0)
        close(m_in);
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        reap();
    }
    if (m_out >= 0)
        close(m_out);
}

void DriverProcess::send(const std::string &commands)
{
    std::size_t done = 0;
    while (done < commands.size()) {
        const ssize_t n = write(m_in, commands.data() + done, commands.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

bool DriverProcess::readMore(int timeoutMs)
{
    pollfd fd{m_out, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0)
        return false;
    char chunk[65536];
    const ssize_t n = read(m_out, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    m_buffer.append(chunk, std::size_t(n));
    return true;
}

std::string DriverProcess::answer()
{
    for (;;) {
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        pollfd fd{m_out, POLLIN, 0};
        if (poll(&fd, 1, 20000) <= 0)
            return "(no answer)";
        if (!readMore(0))
            return "(ended)";
    }
}

std::string DriverProcess::ask(const std::string &command)
{
    send(command + "\n");
    return answer();
}

std::vector<std::string> DriverProcess::kill()
{
    ::kill(m_pid, SIGKILL);
    reap();
    close(m_in);
    m_in = -1;
    while (readMore(-1)) { }
    std::vector<std::string> answers;
    for (std::size_t end; (end = m_buffer.find('\n')) != std::string::npos; m_buffer.erase(0, end + 1))
        answers.push_back(m_buffer.substr(0, end));
    return answers;
}

void DriverProcess::reap()
{
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) { }
    m_pid = -1;
}

std::string DriverProcess::command(const std::vector<std::string> &fields)
{
    std::string line;
    for (const std::string &field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line;
}
