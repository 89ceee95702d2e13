#pragma once
// The start-at-login entries the planner's AutoRun reads and writes: up to 99
// numbered entries, each starting the planner program with a switch and a
// planner file. The program installs the store of its platform; tests
// install one in memory.
#include <QString>
#include <QStringList>

struct TAutoRunEntry {
  QString Program;         // the program file, empty for no entry
  QStringList Arguments;   // the switch ("/s", "/m" or "/n"), then the planner file
};

class TAutoRunStore {
 public:
  virtual ~TAutoRunStore() = default;
  // The store can be used at all.
  virtual bool IsAvailable() const = 0;
  // Entry number 1..99; an entry with an empty Program when there is none.
  virtual TAutoRunEntry Read(int number) const = 0;
  // False when the entry could not be written or removed.
  virtual bool Write(int number, const TAutoRunEntry& entry) = 0;
  virtual bool Remove(int number) = 0;
};

inline constexpr int conAutoRunEntries = 99;

// The store in force; Set(nullptr) restores the platform's own.
TAutoRunStore& AutoRunStore();
void SetAutoRunStore(TAutoRunStore* store);
