/*
 * Runs FcInit() on a thread that the destructor joins, since destroying a joinable std::thread
 * would end the program.
 */
#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}
