#pragma once
// Reading a planner file again into a new planner, as the network edit lock
// does when another copy has saved the file.
#include <QString>
#include <memory>

class TPlanner;

// Reads the planner file at path into a new planner; its ErrorFileRead tells
// the outcome. A network file system may for a while show what it kept of a
// file from before another copy saved it (its size, its time), so a failed
// read of a network planner is made once more, through a fresh open, before
// it is reported; *seen then says what that second look found.
std::unique_ptr<TPlanner> ReadPlannerAfresh(const QString& path, QString* seen = nullptr);
