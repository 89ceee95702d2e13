#pragma once
// Services of the planner model for one thread alone: while an object of
// this class lives, PlannerEnvironment() called on the thread that made it
// answers with the services given; every other thread keeps the program's.
// Used by work that reads a planner away from the window's thread, whose
// services must not touch the settings or show a message from there.
class TPlannerEnvironment;

class TThreadPlannerEnvironment {
 public:
  explicit TThreadPlannerEnvironment(TPlannerEnvironment& environment);
  ~TThreadPlannerEnvironment();
  TThreadPlannerEnvironment(const TThreadPlannerEnvironment&) = delete;
  TThreadPlannerEnvironment& operator=(const TThreadPlannerEnvironment&) = delete;

 private:
  TPlannerEnvironment* previous_;
};
