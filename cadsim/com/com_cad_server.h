#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cadsim/cad_model.h"
#include "cadsim/com/served_process.h"
#include "cadsim/journal.h"
#include "cadsim/scenario.h"
#include "shared/cad/com/com_ref.h"

namespace cadsim {

class ComCadObject;

// cadsim's model as COM objects of this process: one dispatch object per object path of the
// operations table, each answering the rows of the ports at its path, driven by the same table
// that the model's handlers are keyed by. The calls come on the thread of the apartment that made
// the server. When the server goes, its objects answer RPC_E_DISCONNECTED, as a CAD that ended.
// The journal goes to the scenario's journal file when it names one, else it is kept in memory.
class ComCadServer {
 public:
  ComCadServer(Scenario scenario, std::uint32_t process_id);
  ~ComCadServer();
  ComCadServer(const ComCadServer&) = delete;
  ComCadServer& operator=(const ComCadServer&) = delete;

  // The application object for a caller of its own (a program): every object reached from it
  // calls the model as that caller, so that the add-in tells the programs apart.
  cad::com::ComRef<IDispatch> Connect(const std::string& caller);
  // The object at the path as the caller holds it (made on first use), as a new reference.
  cad::com::ComRef<IDispatch> ObjectAt(const std::string& caller, const std::string& path);
  // What the model received, as the stand-in journals it (kept in memory only).
  const std::vector<JournalEntry>& Entries() const { return journal_.Entries(); }
  // The process that carries out the scenario's exits and hangs and the close (not owned);
  // nothing: none are carried out.
  void SetProcess(ServedProcess* process) { process_ = process; }

  // One call of an object: the row's inputs read from the arguments, the model's out values
  // written back; the model's status is the answer.
  HRESULT Invoke(const std::string& caller, const std::string& path,
                 const cad::wire::OperationSpec& operation, DISPPARAMS& parameters,
                 VARIANT* result);
  // The add-in's connection point: the sink is advised to the model under a path of its own,
  // and the events the model raises for that path are called on it (dispatch id 1).
  HRESULT AdviseSink(const std::string& caller, cad::com::ComRef<IDispatch> sink, DWORD& cookie);
  HRESULT UnadviseSink(const std::string& caller, DWORD cookie);

 private:
  Journal journal_;
  CadModel model_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  CallContext ContextOf(const std::string& caller, const std::string& path) const;
  void Raise(const std::vector<SinkCall>& events);

  // By caller and path.
  std::map<std::pair<std::string, std::string>, cad::com::ComRef<ComCadObject>> objects_;
  // The advised sinks by the paths they were advised under, and those paths by cookie.
  std::map<std::string, cad::com::ComRef<IDispatch>> sinks_;
  std::map<DWORD, std::string> sink_paths_;
  std::size_t next_sink_ = 0;
  ServedProcess* process_ = nullptr;
};

}  // namespace cadsim
