#pragma once
// The tracking status run of a planner, resource by resource: what
// TPlanner::SetUpTracks does, for a reader that has each resource's cells at
// hand as it fills them. One run at a time on a thread (runs share their
// work space).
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

  // Each resource once, in master order, once its cells are final.
  void Resource(int r);
  // After the last resource: the tracks of a shared allowance.
  void Finish();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};
