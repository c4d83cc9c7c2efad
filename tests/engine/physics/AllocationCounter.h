#pragma once
// Counts every operator new of the test program, so a test can show a query allocates nothing.
// The replacement lives in its own source so the compiler never sees new and free meet.

namespace physics_test {

long AllocationCount();

}  // namespace physics_test
