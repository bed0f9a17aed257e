// SPDX-License-Identifier: GPL-3.0-or-later
// A reader of Access files gone wrong, in the reader's place, for the tests of
// what the conversion does then. ORLAVIN_FAKE_READER says how it goes wrong:
//   silent   reports nothing and never ends, as the library looping forever
//   stalls   reports the columns of a table of 5 rows, one row, then nothing
//   crashes  ends by a crash before reporting anything
//   garbage  reports bytes that make no sense and ends

#include "access_import/JetWire.h"
#include "platform/ReportOutput.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

int main()
{
    platform::ReportOutput report = platform::ReportOutput::take();
    const char *how = std::getenv("ORLAVIN_FAKE_READER");
    const std::string mode = how ? how : "";
    if (mode == "crashes")
        std::abort();
    if (mode == "garbage") {
        const std::string nonsense("F\x09\0\0\0 nonsense", 14);
        report.write(nonsense.data(), nonsense.size());
        return 0;
    }
    if (mode == "stalls") {
        jet::wire::Encoder out, columns, row;
        columns.u64(5);
        columns.u32(1);
        columns.u32(jet::Text);
        columns.string("Name");
        out.frame(jet::wire::Columns, columns);
        row.value(jet::Value{jet::Value::Kind::Text, 0, 0, "Ann"});
        out.frame(jet::wire::Row, row);
        report.write(out.bytes().data(), out.bytes().size());
    }
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
