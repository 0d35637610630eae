#include "library/TemplatesFolderWrites.h"

TemplatesFolderWrites& TemplatesFolderWrites::shared()
{
    static TemplatesFolderWrites writes;
    return writes;
}
