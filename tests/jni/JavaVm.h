#pragma once

#include <jni.h>

// The one Java VM of the test process (a process can start only one), with the test's Java
// classes on its class path and the callback entry point bound.
namespace zantrope_test {
JavaVM* TestJavaVm();
JNIEnv* TestJniEnv();
}  // namespace zantrope_test
