// Preloaded into the program by the endings test: no thread can be
// created, as when the memory or the process limit is reached.
#include <pthread.h>

#include <cerrno>

extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }
