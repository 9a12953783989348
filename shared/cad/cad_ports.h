#pragma once

// Every interface of the CAD and the add-in, for code that uses several.
#include "shared/cad/addin_events.h"
#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/service_access.h"
#include "shared/cad/sheet_metal_addin.h"
#include "shared/cad/status.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/cad/window_handle.h"
