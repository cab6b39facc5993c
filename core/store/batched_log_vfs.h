#pragma once
// The file layer under the shop's connections: SQLite's own, except for the write-ahead log.
//
// A commit appends each page it changed to the log as two writes (a 24-byte frame header, then
// the page), one system call each: a product entry is some sixty pages, 120 calls, a third of its
// processor time on this machine. Here the log's appends are held in memory and reach the file in
// one write at the commit's sync, before SQLite publishes the commit to other connections; every
// other use of the log file (a read, its size, a truncation, a write elsewhere) writes what is
// held first. What a commit hands to the disk, and when it syncs, is unchanged.
//
// The held writes reach the file at the latest when the commit is published (the shared-memory
// barrier), so a connection that does not sync its log at each commit (synchronous below FULL)
// stays correct: its log falls back to writing straight through.
namespace koralis {

// The name to open a connection with; registered with SQLite on first use.
const char* batchedLogVfs();

}  // namespace koralis
