<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>A small telephone directory for the desktop. It keeps its phone book,
Phone.mdb, in the folder it is started in.</source>
        <extracomment>The program&apos;s description in its --help; the line break keeps it narrow.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <extracomment>%1 is the program as it was started, %2 what was wrong with its arguments.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactDetails</name>
    <message>
        <source>Phone Numbers:</source>
        <extracomment>The heading over two or more numbers, or none, one to a line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone Number: </source>
        <extracomment>Before the one number a contact has, on the same line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: </source>
        <extracomment>The heading over the note, which follows on the next line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConversionWindow</name>
    <message>
        <source>Your phone book %1 is in the old Access format. Orlavin is converting it for this program; this happens only once.</source>
        <extracomment>%1 is the phone book&apos;s file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of the conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the old phone book...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading contact %L1 of %L2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing contact %L1 of %L2...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>            Name / Identity</source>
        <extracomment>The heading over the list of names; the leading spaces place it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>              Information</source>
        <extracomment>The heading over the pane with the chosen contact&apos;s numbers and note.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No name is selected to delete !!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No name is selected to modify !!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Enter Information:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone number: (Use SPACE for multiple)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You didn&apos;t enter a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This contact is no longer in the phone book, so nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JetImport</name>
    <message>
        <source>reading %1 failed (%2)</source>
        <extracomment>The end of a sentence; %1 is a file, %2 the system&apos;s reason.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>writing %1 failed (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>creating %1 failed (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renaming %1 failed (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is in the old Access format and could not be brought over to this program: %2.</source>
        <extracomment>%2 is the reason, a clause without a capital or a full stop.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is in the old Access format, and it is damaged: %2. None of its contacts were brought over to this program.</source>
        <extracomment>%2 is the damage found, a clause without a capital or a full stop.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no room left on the disk to bring the phone book %1 over from the old Access format. Make room and start Orlavin again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 cannot be written (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its table &quot;TelInfo&quot; has no field &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its field &quot;%1&quot; holds %2 data, not text</source>
        <extracomment>%2 is the kind of data, as Access names it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is being brought over from the old Access format by another copy of Orlavin. Start Orlavin again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a part of the file is missing, as if it had been cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>parts of the file are missing or overwritten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some of its records cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some of its text is not text of any character set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two of its records have the same number in the AutoNumber field &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a record has no number in the AutoNumber field &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it records %1 contacts, but %2 were found in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no table &quot;TelInfo&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its table &quot;TelInfo&quot; is only a link to a table in another file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some of its records were moved inside the file when they were edited, and they cannot be read safely. Open it in Access, use &quot;Compact and Repair Database&quot; and start Orlavin again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read, because it is damaged or encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program that reads Access files, %1, could not be started (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the new file %1 did not read back as written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no free name to keep the original under</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was changed by another program while it was being brought over. Start Orlavin again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 could not be brought over from the old Access format, and the original could not be put back: it is kept as %2. Rename it to %1 to use it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your phone book %1 was in the old Access format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has been converted for this program; it holds no contacts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has been converted for this program, and its 1 contact was brought over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has been converted for this program, and all %1 contacts were brought over.</source>
        <extracomment>%1 is the number of contacts, at least 2.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Access original is kept, unchanged, as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to bring the phone book %1 over from the old Access format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes/No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long Integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OLE Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replication ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachment or multi-valued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>%1: Orlavin needs a graphical desktop to show its windows, and none is named.
Start it in a desktop session, or over ssh with X forwarding (ssh -X). The display
is named by DISPLAY (X11) or WAYLAND_DISPLAY (Wayland); QT_QPA_PLATFORM chooses
another way to show the windows, such as QT_QPA_PLATFORM=vnc.
</source>
        <extracomment>%1 is the program as it was started. The names in capitals are settings and stay as they are; the lines are kept short for a terminal.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreError</name>
    <message>
        <source>The phone book %1 could not be created: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 could not be created (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is a link to &quot;%2&quot;, which does not exist. Nothing was created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 cannot be opened or created: the folder Orlavin was started in no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is a folder, not a phone book file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is an empty file, not a phone book.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is not a phone book of this program (it is not an SQLite database).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 has no table &quot;TelInfo&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 holds &quot;TelInfo&quot; as a %2, not as a table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1: the table &quot;TelInfo&quot; lacks the field &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1: the table &quot;TelInfo&quot; has fields named &quot;rowid&quot;, &quot;_rowid_&quot; and &quot;oid&quot;, which hide the number by which this program tells its contacts apart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1: the table &quot;TelInfo&quot; was made WITHOUT ROWID, so its rows lack the number by which this program tells its contacts apart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is in use by another program. Close it there and start again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is damaged and cannot be read (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 cannot be opened (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 refused the change: a rule stored in it, such as a trigger, ignored it. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This contact was changed or removed by another program. The list has been brought up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 no longer exists: it was deleted or moved while Orlavin was running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 was replaced or moved while Orlavin was running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program is using the phone book %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no room left on the disk for the phone book %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 is damaged (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book %1 cannot be changed: no file can be created in its folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orlavin could not write the phone book %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orlavin could not read the phone book %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Quorvel</source>
        <extracomment>The About box&apos;s caption; Quorvel is a name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Quorvel is capable of storing your necessary web addresses and email addresses. By double clicking on the name of the address you can directly access to the web or send a mial to the account. If you find any bug, please send me an email. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written for Orlavin</source>
        <extracomment>Four lines of credits, read as two sentences: this line and the next.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by the people who keep its phone book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free to copy and to share</source>
        <extracomment>Four lines of credits, read as two sentences: this line and the next.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with everyone you call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: this program comes as it is, without any warranty. Keep a copy of your phone book: no one who made it answers for a lost number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>Orlavin: press a key or click to begin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
