#pragma once
// Memory that runs out while a command records the cells it changes: no
// journal of changed cells can hold more than so many entries for as long as
// this lives (it throws std::bad_alloc there, as when memory runs out).
#include "ModCellJournal.h"

class TJournalLimit {
 public:
  explicit TJournalLimit(qint64 entries) { TCellJournal::SetEntryLimitForTests(entries); }
  ~TJournalLimit() { TCellJournal::SetEntryLimitForTests(-1); }
  TJournalLimit(const TJournalLimit&) = delete;
  TJournalLimit& operator=(const TJournalLimit&) = delete;
};
