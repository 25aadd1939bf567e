// One PM session per test program: WinInitialize and a message queue, made
// at the first call and kept until the program ends.
#pragma once

#include "pm/pm.h"
#include "pm/pmx_driver.h"

#include <gtest/gtest.h>

namespace pmtest {

// The anchor block, creating the session with `kind` at the first call (the
// driver of a program cannot change afterwards).
HAB initPm(pmx::DriverKind kind = pmx::DriverKind::Qt);
HAB hab();

// A fixture with the session up, an empty log and no reply hook.
class PmTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    HAB hab_ = NULLHANDLE;
};

} // namespace pmtest
