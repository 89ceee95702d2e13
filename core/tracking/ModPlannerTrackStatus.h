#pragma once
// The tracking status run of a planner, resource by resource: what
// TPlanner::SetUpTracks does, for a reader that has each resource's cells at
// hand as it fills them. One run at a time on a thread (runs share their
// work space). A run may be split in lanes that work on different threads
// at once.
#include <memory>
#include <vector>

class TPlanner;
class TTrack;

class TTrackStatusRun {
 public:
  // A run of the tracks, in list order. With clearOthers every cell that
  // no track tracks gets "no status".
  TTrackStatusRun(TPlanner& planner, std::vector<TTrack*> tracks, bool clearOthers);
  ~TTrackStatusRun();
  TTrackStatusRun(const TTrackStatusRun&) = delete;
  TTrackStatusRun& operator=(const TTrackStatusRun&) = delete;

  // Lanes 0 to count - 1 (lane 0 always exists). The resources of a lane
  // come after those of the lanes before it.
  void SetLaneCount(int count);
  // Each resource once, once its cells are final; in master order within a
  // lane. A lane is used by one thread at a time.
  void Resource(int r, int lane = 0);
  // After the last resource: the tracks of a shared allowance.
  void Finish();

 private:
  struct TImpl;
  class TLane;
  std::unique_ptr<TImpl> impl_;
};
