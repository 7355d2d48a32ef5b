/*
 * Proposes what a chosen catalogue element brings to a fee item and checks an entry's fields
 * before it is stored. PropostaElemento finds the element, then the client's price-list row, then
 * lets OrigineDelPagamento choose where the payment term comes from. DefinizioneDefault adds the
 * element's bookkeeping details on top. VerificaCoerenzaDati runs VerificaElementoEImporti first
 * and then checks the amount to invoice, the payment and the date. Each archive read runs inside
 * Procedura::essenziale. When that returns false, the function returns its result as built so far,
 * with no proposal or no valid flag.
 */
#include "fees/engine/DefaultCompetenza.h"

#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/system/BasicRuntime.h"

std::optional<PrezzoCliente> PrezzoDiListino(db::Database& sessione, const QString& cliente, const QString& elemento) {
    // Only the first matching row is read. Any further row for the same client and element is
    // ignored.
    db::Statement st(sessione, "SELECT importo, pagamento FROM elecli WHERE cliente = ? AND elemento = ?",
                     {cliente, elemento});
    if (!st.step()) return std::nullopt;
    return PrezzoCliente{st.column(0).currencyOr(), st.column(1).textOr(QString())};
}

std::optional<QString> PagamentoInAnagrafe(db::Database& sessione, const QString& cliente) {
    db::Statement st(sessione, "SELECT codicepagamento FROM anagrafe WHERE codice = ?", {cliente});
    if (!st.step()) return std::nullopt;
    return st.column(0).textOr(QString());
}

EsitoElementoProposto PropostaElemento(db::Database& sessione, SceltaElemento scelta, const QString& testo,
                                       const QString& cliente, bool collegato, const QString& descrizioneErrori,
                                       const QString& fuoriAnagrafe) {
    EsitoElementoProposto esito;
    Procedura proc(descrizioneErrori);
    std::optional<ElementoDaFatturare> elemento;
    // Leaving here returns neither a proposal nor ElementoInesistente. That is how the caller
    // tells a failed read from an element that does not exist.
    if (!proc.essenziale([&] {
            elemento = scelta == SceltaElemento::PerCodice ? ElementoPerCodice(sessione, testo)
                                                           : ElementoPerDescrizione(sessione, testo);
        }))
        return esito;
    if (!elemento) {
        esito.ElementoInesistente = true;
        return esito;
    }

    ElementoProposto p;
    p.Elemento = *elemento;
    // The price list is read before the payment. OrigineDelPagamento needs to know whether a row
    // exists, and the Listino branch reads that row's term.
    if (!proc.essenziale([&] { p.Listino = PrezzoDiListino(sessione, cliente, elemento->codice); })) return esito;
    switch (OrigineDelPagamento(p.Listino.has_value(), elemento->pagamento, collegato)) {
    case OrigineCodicePagamento::Listino: p.Pagamento = p.Listino->Pagamento; break;
    case OrigineCodicePagamento::Anagrafe:
        // A client with no `anagrafe` row gets `fuoriAnagrafe`. DefinizioneDefault passes "0", so
        // such a client pays immediately.
        if (!proc.essenziale([&] { p.Pagamento = PagamentoInAnagrafe(sessione, cliente).value_or(fuoriAnagrafe); }))
            return esito;
        break;
    case OrigineCodicePagamento::Catalogo: p.Pagamento = elemento->codicepagamento; break;
    }
    esito.Proposta = std::move(p);
    return esito;
}

EsitoDefaultCompetenza DefinizioneDefault(db::Database& sessione, SceltaElemento scelta, const QString& testo,
                                          const QString& cliente, bool collegato) {
    // A client missing from the accounting registry: immediate payment.
    EsitoElementoProposto proposta = PropostaElemento(sessione, scelta, testo, cliente, collegato,
                                                      QStringLiteral("Funzione di definizione dei default"),
                                                      QStringLiteral("0"));
    EsitoDefaultCompetenza esito;
    // Copied even when there is no proposal, so a missing element still reaches the caller's
    // message.
    esito.ElementoInesistente = proposta.ElementoInesistente;
    if (!proposta.Proposta) return esito;
    DettaglioCompetenzaRec dettaglio = DettaglioDiDefault(proposta.Proposta->Elemento);
    esito.Default = DefaultCompetenza{std::move(*proposta.Proposta), std::move(dettaglio)};
    return esito;
}

// trimmed drops the blank that %1 leaves when the caption is empty. For example, "" gives "Bisogna
// definire in cifre l'importo nel campo".
QString MessaggioImportoNonImporto(const QString& didascalia) {
    return QStringLiteral("Bisogna definire in cifre l'importo nel campo %1").arg(didascalia).trimmed();
}

QString MessaggioFattoreNonNumero(const QString& didascalia) {
    return QStringLiteral("Bisogna definire in cifre il fattore nel campo %1").arg(didascalia).trimmed();
}

EsitoVerifica VerificaElementoEImporti(db::Database& sessione, const CampiCompetenza& campi,
                                       const ElementoDaFatturare* mostrato, ScopoVoce scopo,
                                       const QString& pulisci, const QString& descrizioneErrori) {
    EsitoVerifica esito;
    // Each call records the failing check and returns a copy of the result, so every check ends
    // its function at the first failure.
    const auto errore = [&](const QString& messaggio, CampoCompetenza campo) {
        esito.Valida = false;
        esito.Messaggio = messaggio;
        esito.Campo = campo;
        return esito;
    };
    if (campi.Elemento.isEmpty()) return errore(MessaggioMancaElemento, CampoCompetenza::Elemento);
    if (campi.Descrizione.isEmpty()) return errore(MessaggioMancaDescrizione, CampoCompetenza::Descrizione);

    Procedura proc(descrizioneErrori);
    EsitoElementoDellaVoce voce;
    // A failed read returns `esito` untouched: Valida false and an empty Messaggio.
    if (!proc.essenziale([&] { voce = ElementoDellaVoce(sessione, campi.Elemento, mostrato, scopo); })) return esito;
    // MessaggioElementoCambiato reads the shown element's code. This branch relies on
    // AltroElemento being set only when `mostrato` was given.
    if (voce.AltroElemento)
        return errore(MessaggioElementoCambiato(campi.Elemento, mostrato->codice, pulisci),
                      CampoCompetenza::Elemento);
    const std::optional<ElementoDaFatturare>& elemento = voce.Elemento;
    if (!elemento) return errore(MessaggioElementoInesistente, CampoCompetenza::Elemento);
    // Recorded before the amount checks, so a caller gets the element even when a later box is
    // refused.
    esito.Elemento = elemento;

    const ImportiRichiesti richiesti = ImportiRichiestiPer(elemento->calcolo, elemento->tipo);
    // The boxes named as the tab names them for this element.
    const CampiImporto didascalie = DefinizioneCalcolo(*elemento, std::nullopt, nullptr, {});
    if (richiesti.Importo) {
        if (campi.Importo.isEmpty()) return errore(MessaggioMancaImporto, CampoCompetenza::Importo);
        const LetturaImporto lettura = LetturaInCifre(campi.Importo);
        if (lettura == LetturaImporto::NonNumerico)
            return errore(MessaggioImportoNonImporto(didascalie.LblCheCao), CampoCompetenza::Importo);
        // The order is empty, then not in figures, then beyond the range of money. Each case gets
        // its own message.
        if (lettura == LetturaImporto::FuoriMisura) return errore(MessaggioImportoFuoriMisura, CampoCompetenza::Importo);
    }
    if (richiesti.Fattore) {
        if (campi.Fattore.isEmpty()) return errore(MessaggioMancaFattore, CampoCompetenza::Fattore);
        if (!NumeroInCifre(campi.Fattore))
            return errore(MessaggioFattoreNonNumero(didascalie.LblFattore), CampoCompetenza::Fattore);
        try {
            // The product itself is thrown away. Only whether it can be worked out matters, using
            // the amount as typed.
            ProdottoDaFattore(CasoDiCalcolo(elemento->calcolo, elemento->tipo), campi.Importo, campi.Fattore);
        } catch (const db::DbError&) {
            // A product beyond the range of money: no amount to invoice could be worked out of
            // this factor, and the box may still hold one worked out of the one before.
            return errore(MessaggioImportoFuoriMisura, CampoCompetenza::Fattore);
        }
    }
    esito.Valida = true;
    return esito;
}

EsitoVerifica VerificaCoerenzaDati(db::Database& sessione, const CampiCompetenza& campi,
                                   const ElementoDaFatturare* mostrato, ScopoVoce scopo,
                                   const QString& rifiutoPagamento) {
    EsitoVerifica esito = VerificaElementoEImporti(sessione, campi, mostrato, scopo, QStringLiteral("VUOTA"),
                                                   QStringLiteral("Funzione di verifica coerenza dati inseriti"));
    // Any failure of the shared checks, including a failed read, stops here with their message and
    // field.
    if (!esito.Valida) return esito;
    const auto errore = [&](const QString& messaggio, CampoCompetenza campo) {
        esito.Valida = false;
        esito.Messaggio = messaggio;
        esito.Campo = campo;
        return esito;
    };
    if (campi.Impofatt.isEmpty()) return errore(MessaggioMancaImpofatt, CampoCompetenza::Impofatt);
    // Each of the three readings is handled, so an amount that is no number and one too large get
    // different messages.
    switch (LetturaInCifre(campi.Impofatt)) {
    case LetturaImporto::NonNumerico: return errore(MessaggioImpofattNonImporto, CampoCompetenza::Impofatt);
    case LetturaImporto::FuoriMisura: return errore(MessaggioImportoFuoriMisura, CampoCompetenza::Impofatt);
    case LetturaImporto::Ammesso: break;
    }
    if (campi.Pagamento.isEmpty()) return errore(MessaggioMancaPagamento, CampoCompetenza::Pagamento);
    // A typed payment is judged only once the box is known to be non-empty.
    if (!rifiutoPagamento.isEmpty()) return errore(rifiutoPagamento, CampoCompetenza::Pagamento);
    // The date comes last. When it passes, `esito` keeps the Valida flag and the element from the
    // shared checks.
    if (!basic::IsDate(campi.Data)) return errore(MessaggioMancaData, CampoCompetenza::Data);
    return esito;
}
