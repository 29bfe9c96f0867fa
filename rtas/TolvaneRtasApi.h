/* The C interface of libtolvane_rtas, the RTAS-style deliverable.
 *
 * Pro Tools and the Digidesign Plug-In Library do not exist on Linux. This
 * small interface stands in for what a host of the library needs: the four
 * entry points that the Windows library exports, with the project's own
 * signatures. It is plain C so that a host written in any language can load the
 * library with dlopen and call it; nothing else is exported.
 *
 * A host:
 *   1. calls WinPlugInOpen once after loading the library;
 *   2. reads the plug-in's identity from NewPlugIn;
 *   3. fetches the instance routines from _PI_GetRoutineDescriptor;
 *   4. creates, prepares, runs and deletes instances through the routines;
 *   5. calls WinPlugInClose once after deleting every instance, before unloading.
 *
 * Threads: createInstance, deleteInstance, prepare, getState and setState are
 * called from the host's own (non-audio) threads, one at a time per instance;
 * process from its audio thread; setBypass from any thread. Nothing may be
 * called on an instance while deleteInstance runs or after it.
 *
 * The numbers and layouts below are a binary interface between separately
 * built programs: they must never change. A changed interface gets a new
 * TOLVANE_RTAS_INTERFACE_VERSION and keeps answering the old one.
 */
#ifndef TOLVANE_RTAS_API_H
#define TOLVANE_RTAS_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The version a host passes to _PI_GetRoutineDescriptor. */
#define TOLVANE_RTAS_INTERFACE_VERSION 1

#define TOLVANE_RTAS_CATEGORY_EFFECT 1

/* One channel configuration that the host can insert. */
typedef struct TolvaneRtasEffectType
{
    uint32_t typeId;       /* four characters, the first in the most significant byte */
    int32_t  numInputs;
    int32_t  numOutputs;
} TolvaneRtasEffectType;

/* What the library registers with the host. Every pointer stays valid until
 * the library is unloaded. */
typedef struct TolvaneRtasDescription
{
    uint32_t    structSize;        /* sizeof (TolvaneRtasDescription) */
    const char* manufacturerName;  /* UTF-8 */
    uint32_t    manufacturerId;    /* four characters, the first in the most significant byte */
    uint32_t    productId;         /* likewise */
    const char* plugInNames;       /* the long and the short name, separated by a line feed */
    uint32_t    version;           /* 0xMMMMmmpp: major, minor, patch */
    int32_t     category;          /* TOLVANE_RTAS_CATEGORY_... */
    int32_t     numEffectTypes;
    const TolvaneRtasEffectType* effectTypes;
    int32_t     hasMasterBypass;   /* nonzero: the host shows its bypass control */
} TolvaneRtasDescription;

/* One plug-in instance (one insert); opaque to the host. */
typedef struct TolvaneRtasInstance TolvaneRtasInstance;

typedef struct TolvaneRtasRoutines
{
    uint32_t structSize;           /* sizeof (TolvaneRtasRoutines) */

    /* A new instance, or null when it cannot be created. It holds program 0 of
     * the built-in bank. */
    TolvaneRtasInstance* (*createInstance) (void);

    /* Deletes an instance; null is ignored. */
    void (*deleteInstance) (TolvaneRtasInstance* instance);

    /* Sets the sample rate and the largest block the host will pass. Must not
     * run while process runs. Returns nonzero on success. */
    int32_t (*prepare) (TolvaneRtasInstance* instance, double sampleRate, int32_t maxBlockSize);

    /* Processes numSamples samples of channels[0] (left) and channels[1]
     * (right) in place. Before the first prepare the audio passes unchanged. */
    void (*process) (TolvaneRtasInstance* instance, float* const* channels, int32_t numSamples);

    /* The instance's state block. The returned memory belongs to the instance
     * and stays valid until the next getState or deleteInstance; *size
     * receives its byte count. Null (and *size 0) on failure. */
    const void* (*getState) (TolvaneRtasInstance* instance, int32_t* size);

    /* Restores a state block that getState returned (from this or another
     * instance, possibly an older release). A block the plug-in cannot read
     * leaves the instance as it was. */
    void (*setState) (TolvaneRtasInstance* instance, const void* data, int32_t size);

    /* The host's master bypass: nonzero passes the audio through unchanged. */
    void (*setBypass) (TolvaneRtasInstance* instance, int32_t bypassed);
} TolvaneRtasRoutines;

/* Called once after the library is loaded. Returns 0 on success. */
int32_t WinPlugInOpen (void);

/* Called once before the library is unloaded, after every instance is deleted. */
void WinPlugInClose (void);

/* The plug-in's registration. */
const TolvaneRtasDescription* NewPlugIn (void);

/* The instance routines for an interface version, or null for a version the
 * library does not know. */
const TolvaneRtasRoutines* _PI_GetRoutineDescriptor (int32_t interfaceVersion);

/* The types of the four entry points, for hosts that look them up with dlsym. */
typedef int32_t (*TolvaneRtasOpenFunction) (void);
typedef void (*TolvaneRtasCloseFunction) (void);
typedef const TolvaneRtasDescription* (*TolvaneRtasNewPlugInFunction) (void);
typedef const TolvaneRtasRoutines* (*TolvaneRtasRoutinesFunction) (int32_t);

#ifdef __cplusplus
}
#endif

#endif /* TOLVANE_RTAS_API_H */
