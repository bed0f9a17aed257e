// SPDX-License-Identifier: GPL-3.0-or-later
// Orlavin on a real X server (run it under Xvfb with a window manager), timed
// as the user waits: the program is started as a fresh process in a folder
// holding the book, keys and clicks go in through XTest, and the screen is
// read back from the X server every millisecond. A step ends when the part
// of the window it changes has shown its last change, 150 ms of stillness
// after it; the first screen ends when the list shows its first names (the
// empty book: when the window shows at all).
//
// At each book size: the floor (a bare SQLite read of every name, in this
// process), the first screen, and in a started program once it is idle:
// clicks, type-ahead of a letter no name starts with (q_down: timed together
// with the Down after it; type_ahead: less a Down alone), Modify and Delete of the first and
// the last contact, End and Add; then the click on a contact whose note of
// 10 MB has no place to break a line. Each figure is the median of --runs.
//
//   orlavin_xbench [--program=PATH] [--sizes=0,1000000] [--runs=3]

#include "Books.h"
#include "XScreen.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint32_t ListBack = 0xFFFFC0;
constexpr auto Quiet = std::chrono::milliseconds(150);
constexpr auto GiveUp = std::chrono::seconds(60);

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool isText(std::uint32_t colour)
{
    return (colour >> 16) < 0x50 && ((colour >> 8) & 0xFF) < 0x50 && (colour & 0xFF) < 0x50;
}

// CPU ticks the process has used so far, from /proc.
long cpuTicks(std::int64_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').value(1).split(' ');
    // After the name: state is field 3, utime and stime are 14 and 15.
    return fields.value(12).toLong() + fields.value(13).toLong();
}

// The program on a book, started, with its main window found.
class Session
{
public:
    Session(XScreen &screen, const QString &program, const fs::path &folder) : m_screen(screen)
    {
        m_process.setWorkingDirectory(QString::fromStdString(folder.string()));
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_started = Clock::now();
        m_process.start(program, {});
        m_process.waitForStarted();
    }
    ~Session()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Milliseconds from the start until the list shows names (or, with none
    // to show, until the window shows its headings); -1 if it never does.
    double firstScreen(bool names)
    {
        while (msSince(m_started) < 1000.0 * GiveUp.count()) {
            const std::vector<XScreen::Rect> windows = m_screen.windows(m_process.processId(), "Orlavin");
            if (!windows.empty() && shows(windows, names)) {
                const double took = msSince(m_started);
                m_main = windows.front();
                return took;
            }
            pause(1);
        }
        return -1;
    }

    // Closes the splash with a key and waits until the program is idle.
    bool ready()
    {
        m_screen.key("Return");
        return idle() && findLayout();
    }

    // The key (or click) given, milliseconds until the list (or the details
    // pane) has shown its last change.
    double step(const std::function<void()> &input, bool pane = false)
    {
        const XScreen::Rect area = pane ? paneArea() : listArea();
        const std::vector<std::uint32_t> before = m_screen.pixels(area);
        const auto start = Clock::now();
        input();
        std::vector<std::uint32_t> last = before;
        double changed = -1;
        auto still = Clock::now();
        while (Clock::now() - start < GiveUp) {
            std::vector<std::uint32_t> now = m_screen.pixels(area);
            if (now != last) {
                changed = msSince(start);
                last = std::move(now);
                still = Clock::now();
            } else if (changed >= 0 && Clock::now() - still > Quiet) {
                break;
            }
            pause(1);
        }
        idle();
        return changed;
    }

    void clickRow(int row) { m_screen.click(m_main.x + 40, m_listTop + row * m_rowHeight + m_rowHeight / 2); }
    void key(const char *name, bool control = false) { m_screen.key(name, control); }

    // Opens the entry dialog with Ctrl+key, types keys into its name box and
    // moves on to OK; false when no dialog came.
    bool inDialog(const char *command, const std::vector<const char *> &keys)
    {
        key(command, true);
        const auto start = Clock::now();
        while (m_screen.windows(m_process.processId(), "Orlavin").size() < 2) {
            if (Clock::now() - start > GiveUp)
                return false;
            pause(1);
        }
        idle();
        for (const char *k : keys)
            key(k);
        for (int i = 0; i < 3; ++i)
            key("Tab");
        idle();
        return true;
    }

private:
    bool shows(const std::vector<XScreen::Rect> &windows, bool names)
    {
        const XScreen::Rect &main = windows.front();
        const XScreen::Rect left{main.x, main.y, std::min(main.width, 180), main.height};
        const std::vector<std::uint32_t> colours = m_screen.pixels(left);
        if (colours.size() != std::size_t(left.width) * std::size_t(left.height))
            return false;
        // What the splash (or any other window of the program) covers is not
        // the main window's.
        const auto covered = [&](int x, int y) {
            return std::any_of(windows.begin() + 1, windows.end(),
                               [&](const XScreen::Rect &w) { return w.contains(left.x + x, left.y + y); });
        };
        for (int y = 0; y < left.height; ++y) {
            const std::uint32_t *row = colours.data() + std::size_t(y) * std::size_t(left.width);
            if (row[4] != ListBack || covered(4, y))
                continue;
            if (!names)
                return true;
            for (int x = 8; x < left.width - 8; ++x) {
                if (isText(row[x]) && !covered(x, y))
                    return true;
            }
        }
        return false;
    }

    // Where the list starts and how tall its entries are, from the screen:
    // the heading's background is the first of the list's colour, and the
    // entries' text comes in bands one entry apart.
    bool findLayout()
    {
        const XScreen::Rect column{m_main.x + 4, m_main.y, 1, m_main.height};
        const std::vector<std::uint32_t> down = m_screen.pixels(column);
        int heading = -1;
        for (int y = 0; y < int(down.size()) && heading < 0; ++y) {
            if (down[std::size_t(y)] == ListBack)
                heading = y;
        }
        if (heading < 0)
            return false;
        // The heading is 3 pixels below the menu bar, the list 24.
        m_listTop = m_main.y + heading - 3 + 24;
        const XScreen::Rect list{m_main.x + 8, m_listTop + 2, 160, m_main.y + m_main.height - m_listTop - 4};
        const std::vector<std::uint32_t> colours = m_screen.pixels(list);
        std::vector<int> bandStarts;
        bool inText = false;
        for (int y = 0; y < list.height; ++y) {
            const auto *row = colours.data() + std::size_t(y) * std::size_t(list.width);
            const bool text = std::any_of(row, row + list.width, isText);
            if (text && !inText)
                bandStarts.push_back(y);
            inText = text;
        }
        m_rowHeight = bandStarts.size() >= 3 ? bandStarts[2] - bandStarts[1] : 18;
        return true;
    }

    XScreen::Rect listArea() const { return {m_main.x, m_listTop, 180, m_main.y + m_main.height - m_listTop}; }
    XScreen::Rect paneArea() const { return {m_main.x + 184, m_listTop, m_main.width - 184, m_main.y + m_main.height - m_listTop}; }

    // Waits until the program has used no CPU for 200 ms.
    bool idle()
    {
        const auto start = Clock::now();
        long ticks = cpuTicks(m_process.processId());
        for (int still = 0; still < 200 && Clock::now() - start < GiveUp;) {
            pause(10);
            const long now = cpuTicks(m_process.processId());
            still = now == ticks ? still + 10 : 0;
            ticks = now;
        }
        return m_process.state() == QProcess::Running;
    }

    XScreen &m_screen;
    QProcess m_process;
    Clock::time_point m_started;
    XScreen::Rect m_main;
    int m_listTop = 0;
    int m_rowHeight = 18;
};

double median(std::vector<double> values)
{
    values.erase(std::remove(values.begin(), values.end(), -1.0), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

using Figures = std::map<std::string, std::vector<double>>;

// One started program at a book of contacts, through the steps above.
void steps(XScreen &screen, const QString &program, Books &books, int contacts, Figures &figures)
{
    Session s(screen, program, books.copy(contacts).parent_path());
    if (s.firstScreen(true) < 0 || !s.ready())
        return;
    figures["click_first"].push_back(s.step([&] { s.clickRow(0); }));
    figures["down"].push_back(s.step([&] { s.key("Down"); }));
    s.step([&] { s.key("Up"); });
    figures["q_down"].push_back(s.step([&] {
        s.key("q");
        s.key("Down");
    }));
    s.step([&] { s.key("Up"); });

    const std::vector<const char *> rename{"End", "x"};
    if (s.inDialog("m", rename))
        figures["modify_first"].push_back(s.step([&] { s.key("space"); }));
    s.step([&] { s.clickRow(0); });
    figures["delete_first"].push_back(s.step([&] { s.key("d", true); }));
    figures["end"].push_back(s.step([&] { s.key("End"); }));
    if (s.inDialog("m", rename))
        figures["modify_last"].push_back(s.step([&] { s.key("space"); }));
    s.step([&] { s.key("End"); });
    figures["delete_last"].push_back(s.step([&] { s.key("d", true); }));
    s.step([&] { s.clickRow(0); });
    if (s.inDialog("a", {"Z", "e", "d"}))
        figures["add"].push_back(s.step([&] { s.key("space"); }));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString program = QStringLiteral(ORLAVIN_PROGRAM);
    std::vector<int> sizes{0, 1000000};
    int runs = 3;
    for (const QString &argument : QCoreApplication::arguments().mid(1)) {
        if (argument.startsWith(QLatin1String("--program=")))
            program = argument.mid(10);
        else if (argument.startsWith(QLatin1String("--runs=")))
            runs = std::max(1, argument.mid(7).toInt());
        else if (argument.startsWith(QLatin1String("--sizes="))) {
            sizes.clear();
            for (const QString &size : argument.mid(8).split(QLatin1Char(',')))
                sizes.push_back(size.toInt());
        } else {
            std::fprintf(stderr, "usage: orlavin_xbench [--program=PATH] [--sizes=N,...] [--runs=N]\n");
            return 2;
        }
    }
    XScreen screen;
    if (!screen.isOpen()) {
        std::fprintf(stderr, "orlavin_xbench: no X server (DISPLAY)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt wants a private runtime folder, and says so for every start without.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    Books books;
    std::map<int, std::map<std::string, double>> results;
    for (const int contacts : sizes) {
        Figures figures;
        for (int run = 0; run < runs; ++run) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(books.original(contacts).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
            const auto start = Clock::now();
            readAllNames(db);
            figures["floor"].push_back(msSince(start));
            sqlite3_close(db);

            Session first(screen, program, books.original(contacts).parent_path());
            figures["first_screen"].push_back(first.firstScreen(contacts > 0));
        }
        if (contacts > 0) {
            for (int run = 0; run < runs; ++run)
                steps(screen, program, books, contacts, figures);
        }
        for (const auto &[what, values] : figures)
            results[contacts][what] = median(values);
        if (contacts > 0 && results[contacts]["q_down"] >= 0 && results[contacts]["down"] >= 0)
            results[contacts]["type_ahead"] = std::max(0.0, results[contacts]["q_down"] - results[contacts]["down"]);
    }
    Figures note;
    for (int run = 0; run < runs; ++run) {
        Session s(screen, program, books.hugeNote(true).parent_path());
        if (s.firstScreen(true) < 0 || !s.ready())
            continue;
        s.step([&] { s.clickRow(0); }, true);
        note["unbroken_note"].push_back(s.step([&] { s.key("Down"); }, true));
    }

    std::printf("\nOn a real X server: ms (median of %d), with ratios to the floor and to the empty book\n", runs);
    std::printf("%-16s", "");
    for (const int contacts : sizes)
        std::printf("%28d", contacts);
    std::printf("\n");
    for (const char *what : {"floor", "first_screen", "click_first", "down", "q_down", "type_ahead", "end", "modify_first",
                             "modify_last", "delete_first", "delete_last", "add"}) {
        std::printf("%-16s", what);
        for (const int contacts : sizes) {
            const auto &r = results[contacts];
            const auto it = r.find(what);
            if (it == r.end() || it->second < 0) {
                std::printf("%28s", "-");
                continue;
            }
            const double floor = r.at("floor");
            const auto empty = results.find(0);
            if (std::string(what) == "first_screen" && empty != results.end() && empty->second.at("first_screen") > 0)
                std::printf("%14.1f (%4.2fx empty)", it->second, it->second / empty->second.at("first_screen"));
            else if (floor > 0.01 && std::string(what) != "floor")
                std::printf("%16.1f (%5.2fx)", it->second, it->second / floor);
            else
                std::printf("%28.1f", it->second);
        }
        std::printf("\n");
    }
    std::printf("%-16s%28.1f\n", "unbroken_note", median(note["unbroken_note"]));
    return 0;
}
